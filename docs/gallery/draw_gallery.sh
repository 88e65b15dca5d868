#!/usr/bin/env bash
# Draws the gallery of the README: a few charts that other programs drew (from the corpus in
# tests/charts/others/), each digitized by trazel-trace with nothing typed but the curve's
# colour, and marked with the points it found and the ticks its axes were read from.
# Usage: docs/gallery/draw_gallery.sh [TRAZEL_TRACE]   (default: build/tools/trazel-trace/trazel-trace)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
tool="${1:-$top/build/tools/trazel-trace/trazel-trace}"
corpus="$top/tests/charts/others"
out="$top/docs/gallery"

# picture below the corpus, the colour of the series to mark, the gallery's name for it
charts=(
  "ggplot2/minimal_revenue.png f8766d ggplot2_minimal"
  "r_base/highdpi_population.png 1a5276 r_base"
  "matplotlib_styles/ggplot_decay.png e24a33 matplotlib_ggplot"
  "libreoffice/xy_logy_growth.png 004586 libreoffice_calc"
  "octave/qt_semilogx_bode.png 0072bd octave"
  "vega_lite/years_revenue.png 4c78a8 vega_lite"
)
for entry in "${charts[@]}"; do
  read -r picture colour name <<<"$entry"
  "$tool" --frame auto --axes auto --colour "$colour" --follow centre \
    --marked "$out/$name.png" -o /dev/null "$corpus/$picture"
done
