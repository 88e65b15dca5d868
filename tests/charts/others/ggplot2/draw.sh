#!/bin/sh
# Redraws every chart of this folder and its truth.json with R and ggplot2.
set -e
cd "$(dirname "$0")"
rm -f ./*.png ./*.jpg truth.json
Rscript charts.R
