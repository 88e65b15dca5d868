#!/bin/sh
# Redraws every picture of this folder and its truth.json with lattice.
set -e
here=$(cd "$(dirname "$0")" && pwd)
Rscript "$here/draw.R" "$here"
