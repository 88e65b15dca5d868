#!/bin/sh
# Redraws every picture of this folder and its truth.json with R's base graphics.
set -e
here=$(cd "$(dirname "$0")" && pwd)
Rscript "$here/draw.R" "$here"
