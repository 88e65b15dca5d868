#!/bin/sh
# Redraws every picture of this folder and its truth.json with Vega-Lite and rsvg-convert.
# VEGA_NODE names the node_modules folder holding vega, vega-lite and vega-cli (default
# /tmp/vega-node/node_modules; see ../../others/vega_lite/draw.sh).
set -e
here=$(cd "$(dirname "$0")" && pwd)
export VEGA_NODE="${VEGA_NODE:-/tmp/vega-node/node_modules}"
work=$(mktemp -d)
rm -f "$here"/*.png "$here"/*.jpg "$here/truth.json"
/usr/bin/python3 "$here/../design.py" designs "$work/designs.json"
node "$here/draw.mjs" "$work/designs.json" "$work/frames.json"
version=$(node -p "require('$VEGA_NODE/vega-lite/package.json').version")
/usr/bin/python3 "$here/../design.py" truth "$here" "$work/frames.json" vega_lite \
  "Vega-Lite $version, rsvg-convert"
rm -rf "$work"
