#!/bin/sh
# Redraws every chart of this folder with GNU Octave and rewrites truth.json.
set -e
cd "$(dirname "$0")"
rm -f ./*.png ./*.jpg truth.json
xvfb-run -a octave --no-gui --quiet draw_charts.m
/usr/bin/python3 tidy_truth.py truth.json
