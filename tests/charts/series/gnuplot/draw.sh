#!/bin/sh
# Redraws every picture of this folder and its truth.json with gnuplot.
set -e
here=$(cd "$(dirname "$0")" && pwd)
frames=$(mktemp)
rm -f "$here"/*.png "$here"/*.jpg "$here/truth.json"
/usr/bin/python3 "$here/draw.py" "$frames"
version=$(gnuplot --version)
/usr/bin/python3 "$here/../design.py" truth "$here" "$frames" gnuplot "$version"
rm -f "$frames"
