#!/bin/sh
# Redraws every chart of this folder with Grace and rewrites truth.json.
set -e
cd "$(dirname "$0")"
rm -f ./*.png ./*.jpg truth.json
/usr/bin/python3 draw_charts.py
