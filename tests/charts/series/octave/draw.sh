#!/bin/sh
# Redraws every picture of this folder and its truth.json with GNU Octave (qt, on a virtual
# X display).
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
rm -f "$here"/*.png "$here"/*.jpg "$here/truth.json"
/usr/bin/python3 "$here/../design.py" designs "$work/designs.json"
xvfb-run -a octave --no-gui --quiet "$here/draw.m" "$here" "$work/designs.json" "$work/frames.json"
version=$(octave --version | head -1)
/usr/bin/python3 "$here/../design.py" truth "$here" "$work/frames.json" octave "$version"
rm -rf "$work"
