"""Rewrites Octave's truth.json readably, its empty matrices as JSON nulls."""
import json
import sys

path = sys.argv[1]
with open(path) as f:
    truth = json.load(f)
for chart in truth["charts"]:
    for key in ("area", "jpeg_of"):
        if chart[key] == []:
            chart[key] = None
with open(path, "w") as f:
    json.dump(truth, f, indent=1)
    f.write("\n")
