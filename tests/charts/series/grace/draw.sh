#!/bin/sh
# Redraws every picture of this folder and its truth.json with Grace (gracebat).
set -e
here=$(cd "$(dirname "$0")" && pwd)
frames=$(mktemp)
rm -f "$here"/*.png "$here"/*.jpg "$here/truth.json"
/usr/bin/python3 "$here/draw.py" "$frames"
version=$(gracebat -version </dev/null 2>&1 | grep -m1 Grace)
/usr/bin/python3 "$here/../design.py" truth "$here" "$frames" grace "$version (gracebat)"
rm -f "$frames"
