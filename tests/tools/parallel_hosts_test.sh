#!/usr/bin/env bash
# The README's command that spreads a folder of figures over several hosts with GNU parallel,
# run here with two local "hosts": every list it leaves beside its picture must be the one a
# single run of trazel-trace writes for that picture.
set -euo pipefail
tool="$(realpath "$1")"
corpus="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir "$work/figures" "$work/single"
cp "$corpus"/bty_l_growth.png "$corpus"/bty_n_anomaly.png "$corpus"/highdpi_population.png \
  "$corpus"/log_y_decay.png "$corpus"/wide_signals.png "$work/figures/"
options=(--frame auto --axes auto --series all --format csv)

# The one-process run, for comparison.
"$tool" "${options[@]}" --jobs 1 --output-dir "$work/single" "$work"/figures/*.png

# As in the README, with this machine standing for the hosts, two jobs at a time.
cd "$work/figures"
printf '%s\n' *.png |
  parallel --will-cite -S 2/: --workdir . \
    "$tool" "${options[@]}" -o {.}.csv {}

status=0
for list in "$work"/single/*.csv; do
  name="$(basename "$list")"
  if ! cmp -s "$list" "$work/figures/$name"; then
    echo "parallel's $name differs from the single run's" >&2
    status=1
  fi
done
[ "$(ls "$work"/figures/*.csv | wc -l)" -eq 5 ] || { echo "not every list was written" >&2; status=1; }
exit $status
