#!/bin/sh
# Redraws every picture of this folder and its truth.json.
set -e
cd "$(dirname "$0")"
rm -f ./*.png ./*.jpg truth.json
/usr/bin/python3 draw.py
