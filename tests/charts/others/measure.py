#!/usr/bin/python3
"""Measures how well trazel-trace reads the charts that other programs drew.

For every truth.json below this folder, every series of every chart is traced with
--frame auto --axes auto --colour C --follow centre, and the points read are compared
with the series' true data. See README.md for the outcomes and the options.
"""

import argparse
import bisect
import json
import math
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
DEFAULT_TOOL = os.path.join(TOP, "build", "tools", "trazel-trace", "trazel-trace")
TIMEOUT_SECONDS = 60

# Consecutive read points closer than this share of the x extent cover the gap between them.
COVERAGE_GAP = 0.05
READ_COVERAGE = 90.0
READ_ERROR = 0.5
WRONG_ERROR = 2.0

READ, FAILED, POOR, WRONG = "READ", "FAILED", "POOR", "WRONG"
OUTCOMES = (READ, FAILED, POOR, WRONG)


def scaled(value, log):
    """A value in its axis' scale: log10 on a logarithmic axis; None where it has no place."""
    if not log:
        return value
    return math.log10(value) if value > 0 else None


class TrueCurve:
    """A series' true data in its chart's axis scales, joined by straight lines."""

    def __init__(self, xs, ys, log_x, log_y):
        self.xs = [scaled(x, log_x) for x in xs]
        self.ys = [scaled(y, log_y) for y in ys]

    def first(self):
        return self.xs[0]

    def last(self):
        return self.xs[-1]

    def y_at(self, x):
        """The curve's y at x, which lies within [first, last]."""
        i = bisect.bisect_right(self.xs, x)
        if i >= len(self.xs):
            return self.ys[-1]
        x0, x1, y0, y1 = self.xs[i - 1], self.xs[i], self.ys[i - 1], self.ys[i]
        return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def point_errors(points, curve, span):
    """Each read point's (x, y), both in axis scale, off the curve in percent of the span.

    A point outside the curve's x range, or whose value has no place on a log axis, is a
    wrong point: it counts as off by the whole span."""
    errors = []
    for x, y in points:
        if x is None or y is None or not curve.first() <= x <= curve.last():
            errors.append(100.0)
        else:
            errors.append(abs(y - curve.y_at(x)) / span * 100.0)
    return errors


def coverage(xs, first, last):
    """The share of [first, last], in percent, that the read points' xs cover."""
    extent = last - first
    xs = sorted(x for x in xs if x is not None)
    covered = 0.0
    for a, b in zip(xs, xs[1:]):
        if b - a < COVERAGE_GAP * extent:
            covered += max(0.0, min(b, last) - max(a, first))
    return covered / extent * 100.0


def outcome(exit_status, coverage_percent, median_error):
    """READ, FAILED, POOR or WRONG for one series' run."""
    if exit_status != 0:
        return FAILED
    if median_error is not None and median_error > WRONG_ERROR:
        return WRONG
    if median_error is not None and coverage_percent >= READ_COVERAGE and median_error <= READ_ERROR:
        return READ
    return POOR


def shown_per_true(chart):
    """How many times its true y values a chart's vertical labels show.

    Plotting programs label fractions as percents (ggplot2's percent scale, matplotlib's
    PercentFormatter(1), Vega-Lite's format "%", Calc's percent format): the label "20%" stands
    for the 0.2 the program was given. The tool reports the number the label shows, 20, as the
    user reads the chart, so such a truth is compared at 100 times its values. A percent chart's
    truth is in fractions when its limits lie within -1 and 1: data given in percent would span
    no more than 1 %."""
    percent = "percent" in chart.get("notes", "")
    fractions = max(abs(chart["y_min"]), abs(chart["y_max"])) <= 1
    return 100.0 if percent and fractions else 1.0


def measure_series(points, chart, series):
    """Coverage, median and max error of the points (x, y values) read for a series."""
    log_x, log_y = chart.get("log_x", False), chart.get("log_y", False)
    shown = shown_per_true(chart)
    curve = TrueCurve(series["x"], [y * shown for y in series["y"]], log_x, log_y)
    span = scaled(chart["y_max"] * shown, log_y) - scaled(chart["y_min"] * shown, log_y)
    read = [(scaled(x, log_x), scaled(y, log_y)) for x, y in points]
    errors = point_errors(read, curve, span)
    return {
        "points": len(read),
        "coverage": coverage([x for x, _ in read], curve.first(), curve.last()),
        "median_error": statistics.median(errors) if errors else None,
        "max_error": max(errors) if errors else None,
    }


def last_line(text):
    lines = [line for line in text.splitlines() if line.strip()]
    return lines[-1].strip() if lines else ""


def run_tool(tool, picture, colour):
    """(exit status, message, points read) of one run; a timeout is a failure."""
    command = [tool, "--frame", "auto", "--axes", "auto", "--colour", colour.lstrip("#"),
               "--follow", "centre", "--format", "json", "--separator", ".", picture]
    try:
        run = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return -1, f"timed out after {TIMEOUT_SECONDS} s", []
    if run.returncode != 0:
        return run.returncode, last_line(run.stderr), []
    try:
        points = [(p["x"], p["y"]) for p in json.loads(run.stdout)["points"]]
    except (ValueError, KeyError, TypeError) as error:
        return -1, f"exit 0 but its output is not the point list: {error}", []
    return 0, last_line(run.stderr), points


def measure_run(tool, folder, producer, chart, series):
    status, message, points = run_tool(tool, os.path.join(folder, chart["file"]), series["colour"])
    result = {"producer": producer, "file": chart["file"], "series": series["name"],
              "colour": series["colour"], "exit": status, "message": message}
    result.update(measure_series(points, chart, series))
    result["outcome"] = outcome(status, result["coverage"], result["median_error"])
    return result


def frame_run(tool, folder, producer, chart):
    """The frame found on one chart against its true data area: each side's difference in
    pixels (found minus true), or the tool's message when it found none."""
    command = [tool, "--frame", "auto", "--colour", chart["series"][0]["colour"].lstrip("#"),
               "--follow", "centre", "--format", "json",
               "--x0", "0", "--dx", "1", "--y0", "0", "--dy", "1",
               os.path.join(folder, chart["file"])]
    result = {"producer": producer, "file": chart["file"], "sides": None, "message": ""}
    try:
        run = subprocess.run(command, capture_output=True, text=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        result["message"] = f"timed out after {TIMEOUT_SECONDS} s"
        return result
    if run.returncode != 0:
        result["message"] = last_line(run.stderr)
        return result
    frame = json.loads(run.stdout)["frame"]
    area = chart.get("area")
    if area:
        result["sides"] = {side: frame[side] - area[side] for side in FRAME_SIDES}
    else:
        result["message"] = "found {left} {top} {right} {bottom}; no true area".format(**frame)
    return result


FRAME_SIDES = ("left", "top", "right", "bottom")
# A side this close to the true one, in pixels, lands on it.
FRAME_EXACT = 1.0
FRAME_NEAR = 3.0


def frame_summary_row(name, results):
    found = [r for r in results if r["sides"] is not None]
    worst = [max(abs(d) for d in r["sides"].values()) for r in found]
    return [name, str(len(results)), str(len(found)),
            str(sum(w <= FRAME_EXACT for w in worst)), str(sum(w <= FRAME_NEAR for w in worst)),
            str(sum(r["message"] != "" and "no true area" not in r["message"] for r in results)),
            percent(statistics.median(worst) if worst else None)]


def print_frames(tool, corpus, producers, jobs):
    """Per chart and per producer, the frame found against the true data area."""
    runs = [(folder, truth.get("producer", os.path.basename(folder)), chart)
            for folder, truth in truth_files(corpus, producers) for chart in truth["charts"]]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        results = list(pool.map(lambda run: frame_run(tool, *run), runs))
    rows = [["producer", "file"] + list(FRAME_SIDES) + ["message"]]
    for r in results:
        sides = [f"{r['sides'][s]:+.1f}" if r["sides"] else "-" for s in FRAME_SIDES]
        rows.append([r["producer"], r["file"]] + sides + [r["message"]])
    print_table(rows)
    print()
    header = ["producer", "charts", "compared", "within 1 px", "within 3 px", "refused",
              "median worst side px"]
    names = sorted({r["producer"] for r in results})
    print_table([header] + [frame_summary_row(n, [r for r in results if r["producer"] == n])
                            for n in names] + [frame_summary_row("total", results)])
    return 0


def truth_files(corpus, producers):
    """(folder, truth) of every truth.json in corpus' folders, or of the producers named."""
    found = []
    for name in sorted(os.listdir(corpus)):
        path = os.path.join(corpus, name, "truth.json")
        if not os.path.isfile(path):
            continue
        with open(path, encoding="utf-8") as file:
            truth = json.load(file)
        if not producers or name in producers or truth.get("producer") in producers:
            found.append((os.path.dirname(path), truth))
    return found


def measure_all(tool, corpus, producers, jobs):
    runs = []
    for folder, truth in truth_files(corpus, producers):
        producer = truth.get("producer", os.path.basename(folder))
        for chart in truth["charts"]:
            runs.extend((folder, producer, chart, series) for series in chart["series"])
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda run: measure_run(tool, *run), runs))


def percent(value):
    return "-" if value is None else f"{value:.2f}"


def summary_row(name, results):
    counts = [sum(r["outcome"] == o for r in results) for o in OUTCOMES]
    read_medians = [r["median_error"] for r in results if r["outcome"] == READ]
    ran = [r["median_error"] for r in results if r["exit"] == 0 and r["median_error"] is not None]
    return [name, str(len(results))] + [str(c) for c in counts] + [
        percent(statistics.median(read_medians) if read_medians else None),
        percent(max(ran) if ran else None)]


def is_number(cell):
    try:
        float(cell)
    except ValueError:
        return cell == "-"
    return True


def print_table(rows):
    """Rows of texts in columns: numbers to the right, words to the left."""
    widths = [max(len(row[i]) for row in rows) for i in range(len(rows[0]))]
    for row in rows:
        print("  ".join(cell.rjust(w) if is_number(cell) else cell.ljust(w)
                        for cell, w in zip(row, widths)).rstrip())


def print_summary(results):
    header = ["producer", "series", "read", "failed", "poor", "wrong",
              "read median %", "worst median %"]
    producers = sorted({r["producer"] for r in results})
    rows = [header] + [summary_row(p, [r for r in results if r["producer"] == p])
                       for p in producers]
    print_table(rows + [summary_row("total", results)])


def print_series(results):
    header = ["producer", "file", "series", "outcome", "coverage %", "median %", "max %", "message"]
    rows = [[r["producer"], r["file"], r["series"], r["outcome"], percent(r["coverage"]),
             percent(r["median_error"]), percent(r["max_error"]), r["message"]] for r in results]
    print_table([header] + rows)
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=DEFAULT_TOOL, help="the trazel-trace program")
    parser.add_argument("--corpus", default=HERE, help="the folder of the producers' folders")
    parser.add_argument("--producer", action="append", default=[],
                        help="only this producer's folder (repeatable)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="runs at the same time")
    parser.add_argument("--verbose", action="store_true", help="one line per series as well")
    parser.add_argument("--json", metavar="FILE", help="write every series' result to FILE")
    parser.add_argument("--check", action="store_true", help="exit 1 when any series is WRONG")
    parser.add_argument("--frames", action="store_true",
                        help="only find each chart's frame and compare it with its true area")
    args = parser.parse_args()

    if args.frames:
        return print_frames(args.tool, args.corpus, args.producer, args.jobs)

    results = measure_all(args.tool, args.corpus, args.producer, args.jobs)
    if not results:
        print("no charts found below " + args.corpus, file=sys.stderr)
        return 2
    if args.verbose:
        print_series(results)
    print_summary(results)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as file:
            json.dump(results, file, indent=1)
    wrong = [r for r in results if r["outcome"] == WRONG]
    if args.check and wrong:
        print("\nWrong point lists:")
        for r in wrong:
            print(f"  {r['producer']} {r['file']} {r['series']}: "
                  f"median error {percent(r['median_error'])} %")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
