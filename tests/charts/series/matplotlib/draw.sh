#!/bin/sh
# Redraws every picture of this folder and its truth.json with matplotlib.
set -e
here=$(cd "$(dirname "$0")" && pwd)
frames=$(mktemp)
rm -f "$here"/*.png "$here"/*.jpg "$here/truth.json"
/usr/bin/python3 "$here/draw.py" "$frames"
version=$(/usr/bin/python3 -c 'import matplotlib; print(matplotlib.__version__)')
/usr/bin/python3 "$here/../design.py" truth "$here" "$frames" matplotlib "matplotlib $version"
rm -f "$frames"
