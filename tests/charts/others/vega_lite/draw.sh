#!/bin/sh
# Redraws every picture of this folder and its truth.json with Vega-Lite (vl2svg)
# and rsvg-convert. VEGA_NODE names the node_modules folder holding vega,
# vega-lite, vega-cli and vega-themes (default /tmp/vega-node/node_modules).
set -e
here=$(cd "$(dirname "$0")" && pwd)
export VEGA_NODE="${VEGA_NODE:-/tmp/vega-node/node_modules}"
node "$here/draw.mjs"
