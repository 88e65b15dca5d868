#!/bin/sh
# Redraws every picture of this folder and its truth.json with ggplot2.
set -e
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
rm -f "$here"/*.png "$here"/*.jpg "$here/truth.json"
/usr/bin/python3 "$here/../design.py" tables "$work"
Rscript "$here/draw.R" "$here" "$work" "$work/frames.json"
version=$(Rscript -e 'cat(R.version$major, R.version$minor, sep = ".")')
/usr/bin/python3 "$here/../design.py" truth "$here" "$work/frames.json" ggplot2 \
  "R $version ggplot2 $(Rscript -e 'cat(format(packageVersion("ggplot2")))')"
rm -rf "$work"
