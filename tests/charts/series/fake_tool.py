#!/usr/bin/python3
"""Stands in for trazel-trace --series all: prints a picture's true series back as the tool's
JSON, read from the truth.json beside it, so that measure_series.py can be tried without
the tool. Series of one colour come out as one series with a note, as the tool reports them.

    fake_tool.py [options as trazel-trace takes them] PICTURE
"""
import json
import os
import sys


def chart_of(picture):
    with open(os.path.join(os.path.dirname(picture), "truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    return next(c for c in truth["charts"] if c["file"] == os.path.basename(picture))


def symbols(series):
    out = []
    for i, (x, y) in enumerate(zip(series["x"], series["y"])):
        if y is None:
            continue
        point = {"x": x, "y": y}
        if "px" in series:
            point["pixel"] = [series["px"][i], series["py"][i]]
        out.append(point)
    return out


def line(series):
    """A line's points every tenth of the way between its true points, as a followed line
    gives them; none across a missing value."""
    out = []
    pairs = list(zip(series["x"], series["y"]))
    for (x0, y0), (x1, y1) in zip(pairs, pairs[1:]):
        if y0 is None or y1 is None:
            continue
        out.extend({"x": x0 + (x1 - x0) * k / 10, "y": y0 + (y1 - y0) * k / 10}
                   for k in range(11))
    return out


def points(series):
    return symbols(series) if series["kind"] == "markers" else line(series)


def reported(chart):
    out = []
    for series in chart["series"]:
        same = [r for r in out if r["colour"] == series["colour"]]
        if same:
            same[0]["note"] = "several series of one colour reported as one"
            same[0]["points"] += points(series)
            continue
        out.append({"name": series["name"] or series["colour"],
                    "named": "legend" if series["name"] else "colour",
                    "colour": series["colour"],
                    "kind": "markers" if series["kind"] == "markers" else "line",
                    "points": points(series)})
    return out


def main():
    chart = chart_of(sys.argv[-1])
    print(json.dumps({"frame": dict(chart["area"] or {}, found=True), "axes": {},
                      "legend": None, "series": reported(chart)}))


if __name__ == "__main__":
    main()
