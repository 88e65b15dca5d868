#!/usr/bin/python3
"""Measures how well trazel-trace reads every series of the figures in this folder.

Each picture is read once with --frame auto --axes auto --series all; the series it reports
are matched to the true ones by colour and scored by their points, their names, their
symbols and their gaps. See README.md for the outcomes and the options.
"""

import argparse
import itertools
import json
import os
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "others"))
import measure  # noqa: E402

TOOL = measure.DEFAULT_TOOL
# A reported colour this close to a true one, in every channel, is that series' colour: a
# JPEG or an anti-aliased edge moves the colour the tool samples by a few levels.
COLOUR_NEAR = 40
# A symbol is found when a point lies this close to its centre, in percent of each axis' span;
# a point farther than EXTRA_NEAR from every true symbol is an extra point.
SYMBOL_NEAR = 0.3
EXTRA_NEAR = 1.0
READ_SYMBOLS = 90.0
PHANTOM_SHARE = 5.0
READ, FAILED, POOR, WRONG = measure.READ, measure.FAILED, measure.POOR, measure.WRONG


def rgb(colour):
    text = colour.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def colour_distance(a, b):
    return max(abs(p - q) for p, q in zip(rgb(a), rgb(b)))


# A thin or anti-aliased stroke may never show its full colour: the tool then reports the
# strongest blend of it with the plot's background that it found, which is still the same ink.
LEAST_BLEND = 0.4
# JPEG halves the chroma of a line a pixel wide when it averages 2 x 2 pixels, and its coarse
# quantisation may take half of the rest: such a line keeps at least a quarter of its chroma.
LEAST_CHROMA_KEPT = 0.25


def luma_chroma(colour):
    """A colour as JPEG stores it: its luma and its two chroma channels (ITU-R BT.601)."""
    r, g, b = rgb(colour)
    return (0.299 * r + 0.587 * g + 0.114 * b,
            -0.168736 * r - 0.331264 * g + 0.5 * b,
            0.5 * r - 0.418688 * g - 0.081312 * b)


def holds_share_of(true, reported, background, least):
    """Whether `reported` lies on the way from `background` to `true`, at least `least` of the
    way, within COLOUR_NEAR in each component (all three are vectors)."""
    along = [p - q for p, q in zip(true, background)]
    length = sum(v * v for v in along)
    if length == 0:
        return False
    share = sum((p - q) * v for p, q, v in zip(reported, background, along)) / length
    blend = [q + share * v for q, v in zip(background, along)]
    return share >= least and max(abs(p - q) for p, q in zip(reported, blend)) <= COLOUR_NEAR


def matches(true, reported, background):
    """Whether a reported colour is the true one, a blend of it with the background, or (a thin
    stroke in a JPEG) its luma with its chroma washed towards the background's: JPEG keeps the
    luma of every pixel but averages the chroma over 2 x 2 pixels, so a line thinner than that
    keeps its brightness and loses part of its colour to the page around it."""
    if colour_distance(true, reported) <= COLOUR_NEAR:
        return True
    if background is None:
        return False
    if holds_share_of(rgb(true), rgb(reported), rgb(background), LEAST_BLEND):
        return True
    t, r, b = luma_chroma(true), luma_chroma(reported), luma_chroma(background)
    return abs(t[0] - r[0]) <= COLOUR_NEAR and holds_share_of(t[1:], r[1:], b[1:], LEAST_CHROMA_KEPT)


def pieces(series):
    """The series' runs of points between missing values, each as (xs, ys)."""
    runs, xs, ys = [], [], []
    for x, y in zip(series["x"], series["y"]):
        if y is None:
            if len(xs) > 1:
                runs.append((xs, ys))
            xs, ys = [], []
        else:
            xs.append(x)
            ys.append(y)
    if len(xs) > 1:
        runs.append((xs, ys))
    return runs


def covered_length(xs, first, last, gap):
    """How much of [first, last] the xs cover, consecutive ones closer than gap joined.

    As measure.coverage, but with the gap of the whole series: a short run between missing
    values is held to the same spacing as the rest."""
    xs = sorted(xs)
    return sum(max(0.0, min(b, last) - max(a, first)) for a, b in zip(xs, xs[1:]) if b - a < gap)


def line_score(points, chart, series):
    """Coverage and median error of a line's points against the runs of its true data.

    A point in a gap between runs is left out of the errors but counted: the data has no
    value there to be near. The coverage past the last gap tells whether the line was
    followed on after it."""
    shown = measure.shown_per_true(chart)
    span = (chart["y_max"] - chart["y_min"]) * shown
    runs = pieces(series)
    gap = measure.COVERAGE_GAP * (runs[-1][0][-1] - runs[0][0][0])
    errors, covered, extent, last_run = [], 0.0, 0.0, None
    for xs, ys in runs:
        own = [(x, y) for x, y in points if xs[0] <= x <= xs[-1]]
        curve = measure.TrueCurve(xs, [y * shown for y in ys], False, False)
        errors.extend(measure.point_errors(own, curve, span))
        length = covered_length([x for x, _ in own], xs[0], xs[-1], gap)
        last_run = length / (xs[-1] - xs[0]) * 100.0
        covered += length
        extent += xs[-1] - xs[0]
    outside = [x for x, _ in points if not any(xs[0] <= x <= xs[-1] for xs, _ in runs)]
    in_gap = sum(runs[0][0][0] < x < runs[-1][0][-1] for x in outside)
    errors.extend([100.0] * (len(outside) - in_gap))
    return {"coverage": covered / extent * 100.0, "in_gap": in_gap,
            "median_error": statistics.median(errors) if errors else None,
            "past_gap": last_run if len(runs) > 1 else None}


def symbols(series):
    return [(x, y) for x, y in zip(series["x"], series["y"]) if y is not None]


def symbol_distance(point, symbol, chart):
    """How far a point lies from a symbol's centre, in percent of the larger axis share."""
    dx = abs(point[0] - symbol[0]) / (chart["x_max"] - chart["x_min"])
    dy = abs(point[1] - symbol[1]) / (chart["y_max"] - chart["y_min"])
    return max(dx, dy) * 100.0


def marker_score(points, chart, series):
    """Symbols found, extra points and the median distance of points to their nearest symbol."""
    true = symbols(series)
    nearest = [min(symbol_distance(p, s, chart) for s in true) for p in points]
    found = sum(any(symbol_distance(p, s, chart) <= SYMBOL_NEAR for p in points) for s in true)
    return {"symbols": len(true), "found": found,
            "extra": sum(d > EXTRA_NEAR for d in nearest), "points": len(points),
            "median_error": statistics.median(nearest) if nearest else None,
            "coverage": found / len(true) * 100.0}


def scored_as_markers(series, reported):
    return series["kind"] == "markers" or (reported or {}).get("kind") == "markers"


def points_of(reported):
    return [(p["x"], p["y"]) for p in reported["points"]
            if p.get("x") is not None and p.get("y") is not None]


def score(chart, series, reported, points=None):
    """One true series' result against the reported series (None: not reported)."""
    result = {"series": series["name"], "colour": series["colour"], "kind": series["kind"],
              "reported": None, "named": False, "note": ""}
    if reported is None:
        gappy = any(y is None for y in series["y"]) and series["kind"] != "markers"
        result.update(outcome=FAILED, coverage=0.0, median_error=None,
                      past_gap=0.0 if gappy else None)
        return result
    if points is None:
        points = points_of(reported)
    result["reported"] = reported.get("name")
    result["note"] = reported.get("note", "")
    result["named"] = (reported.get("name") == series["name"] if series["name"] is not None
                       else reported.get("named") == "colour")
    if scored_as_markers(series, reported):
        result.update(marker_score(points, chart, series))
        limit = READ_SYMBOLS
    else:
        result.update(line_score(points, chart, series))
        limit = measure.READ_COVERAGE
    error = result["median_error"]
    if error is not None and error > measure.WRONG_ERROR:
        result["outcome"] = WRONG
    elif error is not None and error <= measure.READ_ERROR and result["coverage"] >= limit:
        result["outcome"] = READ
    else:
        result["outcome"] = POOR
    return result


def error_of(chart, series, point):
    """How far one point lies from a true series, in percent, for splitting merged series."""
    if series["kind"] == "markers":
        return min(symbol_distance(point, s, chart) for s in symbols(series))
    error = line_score([point], chart, series)["median_error"]
    return 100.0 if error is None else error


def score_merged(chart, group, reported):
    """Series of one colour reported as one: each true series scored on the points nearer to
    it than to the others; without a note saying so, none is read."""
    points = points_of(reported)
    results = []
    for series in group:
        own = [p for p in points
               if min(group, key=lambda s, p=p: error_of(chart, s, p)) is series]
        result = score(chart, series, reported, own)
        result["named"] = (reported.get("named") == "colour"
                           or reported.get("name") in [s["name"] for s in group])
        if not reported.get("note") and result["outcome"] == READ:
            result["outcome"] = POOR
            result["note"] = f"one series for {len(group)} of one colour, without a note"
        results.append(result)
    return results


def score_group(chart, group, reported):
    """The true series of one colour against the reported series of that colour: the
    assignment with the least total error; what is left over is extra."""
    if len(group) > 1 and len(reported) == 1:
        return score_merged(chart, group, reported[0]), []
    slots = list(range(len(reported))) + [None] * len(group)
    best, best_cost = None, None
    for pick in itertools.permutations(slots, len(group)):
        results = [score(chart, s, reported[i] if i is not None else None)
                   for s, i in zip(group, pick)]
        cost = sum(100.0 if r["median_error"] is None else r["median_error"] for r in results)
        if best_cost is None or cost < best_cost:
            best, best_cost = (results, pick), cost
    used = set(best[1])
    return best[0], [r for i, r in enumerate(reported) if i not in used]


def fit(chart, colour, reported):
    """How well a reported series fits the best of the true series of a colour: its median
    error, so that of two colours a lossy copy blurs alike the data decides."""
    errors = [score(chart, s, reported)["median_error"] for s in chart["series"]
              if s["colour"] == colour]
    return min((e for e in errors if e is not None), default=float("inf"))


def score_chart(chart, reported_series, background=None):
    """Every true series' result and the reported series that are in no truth."""
    colours = []
    for s in chart["series"]:
        if s["colour"] not in colours:
            colours.append(s["colour"])
    by_colour = {c: [] for c in colours}
    extra = []
    for r in reported_series:
        # A blend is only taken for the colour when the data agree: a lossy copy also moves
        # one series' colour towards another's blends.
        near = [c for c in colours
                if colour_distance(c, r["colour"]) <= COLOUR_NEAR
                or (matches(c, r["colour"], background) and fit(chart, c, r) <= measure.WRONG_ERROR)]
        if near:
            by_colour[min(near, key=lambda c, r=r: fit(chart, c, r))].append(r)
        else:
            extra.append(r)
    results = []
    for colour in colours:
        group = [s for s in chart["series"] if s["colour"] == colour]
        group_results, left = score_group(chart, group, by_colour[colour])
        results.extend(group_results)
        extra.extend(left)
    return results, extra


def run_tool(tool, picture):
    """(exit status, message, reported series, the plot's background) of one run; a timeout is
    a failure."""
    command = [tool, "--frame", "auto", "--axes", "auto", "--series", "all", "--format", "json",
               "--separator", ".", picture]
    try:
        run = subprocess.run(command, capture_output=True, text=True,
                             timeout=measure.TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return -1, f"timed out after {measure.TIMEOUT_SECONDS} s", [], None
    if run.returncode != 0:
        return run.returncode, measure.last_line(run.stderr), [], None
    try:
        result = json.loads(run.stdout)
        reported = result["series"]
        for r in reported:
            points_of(r), rgb(r["colour"])  # a malformed series fails here, not later
        background = result.get("background")
        if background is not None:
            rgb(background)
    except (ValueError, KeyError, TypeError) as error:
        return -1, f"exit 0 but its output is not the series list: {error}", [], None
    return 0, measure.last_line(run.stderr), reported, background


def measure_chart(tool, folder, producer, chart):
    status, message, reported, background = run_tool(tool, os.path.join(folder, chart["file"]))
    results, extra = score_chart(chart, reported, background)
    for r in results:
        r.update(producer=producer, file=chart["file"], exit=status,
                 message=message if status else r["note"])
    return {"producer": producer, "file": chart["file"], "exit": status, "message": message,
            "series": results, "extra": [r.get("name") or r["colour"] for r in extra]}


def measure_all(tool, corpus, producers, jobs):
    runs = [(folder, truth.get("producer", os.path.basename(folder)), chart)
            for folder, truth in measure.truth_files(corpus, producers)
            for chart in truth["charts"]]
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        return list(pool.map(lambda run: measure_chart(tool, *run), runs))


def share(part, whole):
    return None if whole == 0 else part / whole * 100.0


def summary_row(name, charts):
    series = [s for c in charts for s in c["series"]]
    marked = [s for s in series if "symbols" in s]
    gappy = [s for s in series if s.get("past_gap") is not None]
    counts = [sum(s["outcome"] == o for s in series) for o in (READ, FAILED, POOR, WRONG)]
    named = sum(s["outcome"] == READ and s["named"] for s in series)
    symbols_all = sum(s["symbols"] for s in marked)
    points_all = sum(s["points"] for s in marked)
    phantom = sum(bool(c["extra"]) for c in charts)
    return [name, str(len(charts)), f"{named}/{len(series)}"] + [str(c) for c in counts] + [
        measure.percent(share(sum(s["found"] for s in marked), symbols_all)),
        measure.percent(share(sum(s["extra"] for s in marked), points_all)),
        f"{sum(s['past_gap'] >= measure.READ_COVERAGE for s in gappy)}/{len(gappy)}",
        f"{phantom} ({measure.percent(share(phantom, len(charts)))} %)"]


def print_summary(charts):
    header = ["producer", "figures", "read+named/all", "read", "failed", "poor", "wrong",
              "symbols found %", "extra points %", "past gap", "phantom figures"]
    producers = sorted({c["producer"] for c in charts})
    rows = [summary_row(p, [c for c in charts if c["producer"] == p]) for p in producers]
    measure.print_table([header] + rows + [summary_row("total", charts)])


def print_series(charts):
    header = ["producer", "file", "series", "reported", "outcome", "named", "coverage %",
              "median %", "symbols", "extra", "message"]
    rows = []
    for c in charts:
        for s in c["series"]:
            rows.append([c["producer"], c["file"], str(s["series"]), str(s["reported"]),
                         s["outcome"], "yes" if s["named"] else "no",
                         measure.percent(s["coverage"]), measure.percent(s["median_error"]),
                         f"{s['found']}/{s['symbols']}" if "symbols" in s else "-",
                         str(s["extra"]) if "symbols" in s else "-", s["message"]])
        for name in c["extra"]:
            rows.append([c["producer"], c["file"], "-", str(name), "EXTRA", "-", "-", "-", "-",
                         "-", "a series that is not in the figure"])
    measure.print_table([header] + rows)
    print()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tool", default=TOOL, help="the trazel-trace program")
    parser.add_argument("--corpus", default=HERE, help="the folder of the producers' folders")
    parser.add_argument("--producer", action="append", default=[],
                        help="only this producer's folder (repeatable)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1,
                        help="runs at the same time")
    parser.add_argument("--verbose", action="store_true", help="one line per series as well")
    parser.add_argument("--json", metavar="FILE", help="write every figure's result to FILE")
    parser.add_argument("--check", action="store_true",
                        help="exit 1 when a series is WRONG or too many figures have a phantom")
    args = parser.parse_args()

    charts = measure_all(args.tool, args.corpus, args.producer, args.jobs)
    if not charts:
        print("no charts found below " + args.corpus, file=sys.stderr)
        return 2
    if args.verbose:
        print_series(charts)
    print_summary(charts)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as file:
            json.dump(charts, file, indent=1)
    wrong = [s for c in charts for s in c["series"] if s["outcome"] == WRONG]
    phantoms = share(sum(bool(c["extra"]) for c in charts), len(charts))
    if args.check and (wrong or phantoms > PHANTOM_SHARE):
        for s in wrong:
            print(f"wrong: {s['producer']} {s['file']} {s['series']}")
        print(f"figures with a phantom series: {measure.percent(phantoms)} %")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
