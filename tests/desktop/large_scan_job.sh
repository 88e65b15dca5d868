#!/usr/bin/env bash
# A person digitizes a 4000 x 3000 scan on a 1280 x 1024 screen: Xvfb and openbox, the real
# trazel driven only by xdotool, the places to click found on screenshots. The saved list must
# equal, byte for byte, what trazel-trace gives for the same picks.
# large_scan_job.sh TRAZEL TRAZEL_TRACE OUTPUT_FOLDER (the screenshots of each step go there)
set -euo pipefail

trazel=$1
trazel_trace=$2
shots=$3
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$shots"
work=$(mktemp -d)
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap finish EXIT

fail() {
  echo "large scan job: $*" >&2
  shot failed
  exit 1
}

# The X server picks a free display itself and tells it on a pipe.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
read -r -t 20 display <&"$display_fd" || { cat "$work/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display"
# Its own settings, so the run touches nothing of the user's.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" LANG=C.UTF-8
unset LC_ALL LANGUAGE QT_QPA_PLATFORM
mkdir -p "$XDG_CONFIG_HOME"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break
  sleep 0.1; done

step=0
shot() {
  step=$((step + 1))
  import -window root "$shots/$(printf %02d "$step")-$1.png"
}
# Where a colour shows on the screen now, in the main window's client coordinates.
find_on_screen() {
  import -window root "$work/screen.png"
  convert "$work/screen.png" -depth 8 "$work/screen.ppm"
  local x y
  read -r x y < <(python3 "$here/large_scan_chart.py" find "$work/screen.ppm" "$@")
  client_geometry
  echo $((x - X)) $((y - Y))
}
# The client area's place and size on the screen (xdotool's own place is off by the frame).
client_geometry() {
  local info
  info=$(xwininfo -id "$window")
  X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
  WIDTH=$(awk '/Width:/ { print $2 }' <<<"$info")
  HEIGHT=$(awk '/Height:/ { print $2 }' <<<"$info")
}
click_client() { xdotool mousemove --window "$window" "$1" "$2" sleep 0.2 click 1 sleep 0.3; }

read -r upper lower start <<<"$(python3 "$here/large_scan_chart.py" chart "$work/scan.bmp")"

"$trazel" >"$work/trazel.log" 2>&1 &
pids+=($!)
window=$(xdotool search --sync --onlyvisible --name '^Trazel$' | head -1)
sleep 1
shot start

# "Imagen": type the path into the dialog and press Enter.
click_client 228 20
sleep 1
xdotool type --delay 10 "$work/scan.bmp"
xdotool key Return
for _ in $(seq 100); do
  client_geometry
  [ "$WIDTH" -gt 1000 ] && break
  sleep 0.1
done
sleep 1
shot loaded
client_geometry
# The window is the screen's size at most, and the panel is in view: "Imagen" at 5 + 1166 + 5.
[ "$((X + WIDTH))" -le 1280 ] && [ "$((Y + HEIGHT))" -le 1024 ] || fail "window off the screen: $X,$Y $WIDTH x $HEIGHT"
panel=1176

read -r ux uy < <(find_on_screen ff00ff)
[ -n "$uy" ] || fail "the upper reference's mark is not on the screen"
click_client $((panel + 44)) 52          # "Referencias"
click_client "$ux" "$uy"                 # the upper reference
shot upper-reference

# To the lower-right corner: the wheel down, shift and the wheel across.
xdotool mousemove --window "$window" 600 500 sleep 0.2
xdotool click --repeat 60 --delay 15 5
xdotool keydown shift click --repeat 60 --delay 15 5 keyup shift
sleep 0.5
shot scrolled
read -r lx ly < <(find_on_screen ff00ff)
[ -n "$ly" ] || fail "the lower reference's mark is not on the screen"
click_client "$lx" "$ly"                 # the lower reference
xdotool mousemove --window "$window" 600 500 sleep 0.2
read -r sx sy < <(find_on_screen 0000ff --left)
[ -n "$sy" ] || fail "the curve is not on the screen"
click_client "$sx" "$sy"                 # the start point
shot start-point

click_client $((panel + 44)) 164         # "Procesar"
for _ in $(seq 200); do
  xdotool search --onlyvisible --name '^Save As$' >/dev/null 2>&1 && break
  sleep 0.1
done
shot traced
xdotool type --delay 10 "$work/points.txt"
xdotool key Return
for _ in $(seq 100); do [ -s "$work/points.txt" ] && break; sleep 0.1; done
[ -s "$work/points.txt" ] || fail "no list saved"
sleep 0.5
shot saved

"$trazel_trace" --upper "$upper" --lower "$lower" --start "$start" -o "$work/expected.txt" \
  "$work/scan.bmp"
cmp "$work/expected.txt" "$work/points.txt" || fail "the saved list differs from trazel-trace's"
echo "large scan job: $(wc -l <"$work/points.txt") points, as trazel-trace gives them"
