#!/usr/bin/python3
"""The figures every producer of this folder draws, and their truth.json.

One design per figure, the same for every producer: its series (data, kind, marker, dash),
where its legend goes and its size. A producer's script draws each design in its own
vocabulary and reports the frame it drew (limits and the pixels of the limits); truth()
then writes the truth.json entry from the design and that frame.

    design.py designs FILE           writes the designs as JSON for the producers' scripts
    design.py tables DIR             writes them as figures.tsv, series.tsv, points.tsv
    design.py truth DIR FRAMES NAME  writes DIR/truth.json from the frames a script wrote
"""
import json
import math
import os
import subprocess
import sys

# Each producer's colours by the index a design gives; a design may name a colour itself.
SHAPES = ("circle", "square", "triangle", "diamond", "plus", "cross")
HOLLOW_SHAPES = ("circle", "square", "triangle", "diamond")
# The JPEG copies: which figure, at which quality.
JPEGS = {"lines_three": 75, "scatter_filled": 85, "markers_lines": 65, "bw_dashed": 90}


def r6(v):
    return None if v is None else round(v, 6) + 0.0


def series(name, x, y, kind="line", marker=None, filled=None, colour=0, dash="solid"):
    return {"name": name, "x": [r6(v) for v in x], "y": [r6(v) for v in y], "kind": kind,
            "marker": marker, "filled": filled, "colour": colour, "dash": dash}


def scatter_xy(seed, n, x0, x1, centre, spread):
    """Deterministic scattered points: a quasi-random x and y about a line."""
    xs, ys = [], []
    for i in range(n):
        u = (i * 0.618034 + seed * 0.3819) % 1.0
        v = math.sin(12.9898 * (i + 1) * (seed + 1)) * 43758.5453 % 1.0
        x = x0 + (x1 - x0) * (i + 0.5 + 0.4 * (u - 0.5)) / n
        xs.append(x)
        ys.append(centre(x) + spread * (v - 0.5))
    return xs, ys


def lines_three():
    t = [i * 0.25 for i in range(41)]
    return [series("Control", t, [2 + 0.1 * x for x in t], colour=0),
            series("Low dose", t, [2 + 0.5 * x - 0.02 * x * x for x in t], colour=1),
            series("High dose", t, [2 + 0.9 * x - 0.05 * x * x for x in t], colour=2)]


def lines_crossing():
    t = list(range(0, 51))
    return [series("Supply", t, [10 + 0.8 * x for x in t], colour=0),
            series("Demand", t, [50 - 0.7 * x + 4 * math.sin(x / 5) for x in t], colour=1)]


def lines_four():
    t = [i * 0.5 for i in range(61)]
    return [series("North", t, [30 + 8 * math.sin(x / 4) for x in t], colour=0),
            series("South", t, [40 + 6 * math.cos(x / 5) for x in t], colour=1),
            series("East", t, [48 + 0.3 * x for x in t], colour=2),
            series("West", t, [22 + 0.5 * x for x in t], colour=3)]


def markers_lines():
    x = list(range(1, 13))
    return [series("Run 1", x, [5 + 1.2 * v for v in x], "line+markers", "circle", True, 0),
            series("Run 2", x, [3 + 1.0 * v + 0.8 * math.sin(v) for v in x], "line+markers",
                   "square", True, 1),
            series("Run 3", x, [2 + 0.7 * v for v in x], "line+markers", "triangle", True, 2)]


def scatter_filled():
    out = []
    for k, shape in enumerate(("circle", "square", "triangle", "diamond")):
        xs, ys = scatter_xy(k, 16, 0, 100, lambda x, k=k: 10 + 18 * k + 0.15 * x, 12)
        out.append(series("Group " + "ABCD"[k], xs, ys, "markers", shape, True, k))
    return out


def scatter_hollow():
    out = []
    for k, shape in enumerate(HOLLOW_SHAPES[:3]):
        xs, ys = scatter_xy(k + 4, 18, 0, 10, lambda x, k=k: 1 + 2.2 * k + 0.3 * x, 2.0)
        out.append(series(None, xs, ys, "markers", shape, False, k))
    return out


def scatter_plus_cross():
    # Close together, so that symbols of different series overlap.
    xs1, ys1 = scatter_xy(8, 20, 0, 20, lambda x: 13 - 0.4 * x, 3)
    xs2, ys2 = scatter_xy(9, 20, 0, 20, lambda x: 12 - 0.35 * x, 3)
    xs3, ys3 = scatter_xy(10, 14, 0, 20, lambda x: 4 + 0.2 * x, 2)
    return [series("Plus", xs1, ys1, "markers", "plus", None, 0),
            series("Cross", xs2, ys2, "markers", "cross", None, 1),
            series("Ring", xs3, ys3, "markers", "circle", False, 2)]


def gap_lines():
    t = list(range(0, 61))
    gappy = [None if 24 <= x <= 31 else 20 + 10 * math.sin(x / 8) for x in t]
    return [series("Sensor 1", t, gappy, colour=0),
            series("Sensor 2", t, [5 + 0.2 * x for x in t], colour=1)]


def covering_six():
    # Series 2 runs on series 1 over x 0..12; several cross each other.
    t = [i * 0.5 for i in range(49)]
    return [series("Alpha", t, [10 + 0.5 * x for x in t], colour=0),
            series("Beta", t, [10 + 0.5 * x if x <= 12 else 16 + 1.2 * (x - 12) for x in t],
                   colour=1),
            series("Gamma", t, [30 - 1.0 * x for x in t], colour=2),
            series("Delta", t, [5 + 0.04 * x * x for x in t], colour=3),
            series("Epsilon", t, [20 + 6 * math.sin(x / 3) for x in t], colour=4),
            series("Zeta", t, [2 + 1.1 * x for x in t], colour=5)]


def bw_dashed():
    t = [i * 0.2 for i in range(51)]
    return [series("Measured", t, [1 + 0.8 * x for x in t], colour="#000000"),
            series("Predicted", t, [9 - 0.6 * x for x in t], colour="#000000", dash="dashed")]


def bw_markers():
    x = [i * 0.5 for i in range(1, 21)]
    return [series("Before", x, [3 + 0.5 * v for v in x], "line+markers", "circle", True,
                   "#000000"),
            series("After", x, [12 - 0.4 * v for v in x], "line+markers", "square", False,
                   "#000000", "dotted")]


def figure(name, legend, size, series_list, title=None, xlabel="x", ylabel="y", notes=""):
    return {"name": name, "legend": legend, "width": size[0], "height": size[1],
            "title": title, "xlabel": xlabel, "ylabel": ylabel, "notes": notes,
            "series": series_list}


def designs():
    return [
        figure("lines_three", "upper left", (720, 480), lines_three(), "Dose response",
               "Time (h)", "Level", "three lines, legend upper left"),
        figure("lines_crossing", "upper right", (640, 480), lines_crossing(), None,
               "Price", "Quantity", "two lines that cross, legend upper right"),
        figure("lines_four", "lower left", (800, 500), lines_four(), "Regional load",
               "Week", "Load (MW)", "four lines, legend lower left"),
        figure("markers_lines", "lower right", (720, 480), markers_lines(), None,
               "Month", "Output", "lines with filled markers, legend lower right"),
        figure("scatter_filled", "outside right", (800, 480), scatter_filled(), None,
               "Dose", "Response", "filled circle, square, triangle, diamond; legend outside"),
        figure("scatter_hollow", "none", (640, 480), scatter_hollow(), None,
               "Depth", "Score", "hollow circle, square, triangle; no legend"),
        figure("scatter_plus_cross", "upper right", (720, 480), scatter_plus_cross(), None,
               "Position", "Signal", "plus, cross and hollow circle symbols that overlap"),
        figure("gap_lines", "lower right", (720, 480), gap_lines(), "Readings",
               "Minute", "Value", "a series with missing values 24..31, legend lower right"),
        figure("covering_six", "outside right", (900, 520), covering_six(), None,
               "x", "y", "six lines that cross; Beta runs on Alpha up to x = 12"),
        figure("bw_dashed", "upper right", (640, 480), bw_dashed(), None,
               "Time", "Value", "black and white: solid and dashed black lines"),
        figure("bw_markers", "upper right", (640, 480), bw_markers(), None,
               "Time", "Count", "black and white: filled circles, hollow squares, dotted"),
    ]


def colour_of(choice, palette):
    return choice if isinstance(choice, str) else palette[choice]


def with_colours(fig, palette):
    """The design with each series' colour index replaced by the producer's colour."""
    for s in fig["series"]:
        s["colour"] = colour_of(s["colour"], palette)
    return fig


def pixel(value, lo, hi, p_lo, p_hi):
    return round(p_lo + (value - lo) * (p_hi - p_lo) / (hi - lo), 2)


def truth_series(s, frame):
    out = {"name": s["name"] if frame["legend"] != "none" else None, "colour": s["colour"],
           "kind": s["kind"], "marker": s["marker"], "filled": s["filled"],
           "x": s["x"], "y": s["y"]}
    area = frame.get("area")
    if s["kind"] != "line" and area:
        out["px"] = [pixel(x, frame["x_min"], frame["x_max"], area["left"], area["right"])
                     for x in s["x"]]
        out["py"] = [None if y is None else
                     pixel(y, frame["y_min"], frame["y_max"], area["bottom"], area["top"])
                     for y in s["y"]]
    return out


def chart_entry(fig, frame, file, jpeg_of=None, quality=None):
    colours = [s["colour"] for s in fig["series"]]
    notes = fig["notes"]
    if jpeg_of:
        notes = f"JPEG quality {quality} of {jpeg_of}; {notes}"
    return {"file": file, "style": frame.get("style", "default"), "width": fig["width"],
            "height": fig["height"], "log_x": False, "log_y": False, "category_x": False,
            "x_min": frame["x_min"], "x_max": frame["x_max"],
            "y_min": frame["y_min"], "y_max": frame["y_max"], "area": frame.get("area") or None,
            "jpeg_of": jpeg_of, "notes": notes, "legend": frame["legend"],
            "same_colour": len(set(colours)) < len(colours),
            "series": [truth_series(s, frame) for s in fig["series"]]}


def truth(folder, frames_file, producer, program):
    """truth.json of a folder from the frames its script drew; the JPEG copies made here."""
    with open(frames_file, encoding="utf-8") as f:
        frames = json.load(f)
    charts = []
    for fig in designs():
        frame = frames["frames"].get(fig["name"])
        if frame is None:
            continue
        with_colours(fig, frame.get("palette", frames["palette"]))
        frame.setdefault("legend", fig["legend"])
        file = fig["name"] + ".png"
        charts.append(chart_entry(fig, frame, file))
        if fig["name"] in JPEGS:
            quality = JPEGS[fig["name"]]
            jpg = f"{fig['name']}_q{quality}.jpg"
            subprocess.run(["convert", "-quality", str(quality), os.path.join(folder, file),
                            os.path.join(folder, jpg)], check=True)
            charts.append(chart_entry(fig, frame, jpg, file, quality))
    with open(os.path.join(folder, "truth.json"), "w", encoding="utf-8") as f:
        json.dump({"producer": producer, "program": program, "charts": charts}, f, indent=1)
        f.write("\n")


def tsv(path, header, rows):
    """A table R reads with read.delim: NA for what is missing, TRUE/FALSE for flags."""
    def cell(v):
        return "NA" if v is None else ("TRUE" if v is True else "FALSE" if v is False else str(v))
    with open(path, "w", encoding="utf-8") as f:
        for row in [header] + rows:
            f.write("\t".join(cell(v) for v in row) + "\n")


def tables(folder):
    figures, series_rows, points = [], [], []
    for fig in designs():
        figures.append([fig[k] for k in ("name", "legend", "width", "height", "title",
                                         "xlabel", "ylabel")])
        for i, s in enumerate(fig["series"], 1):
            series_rows.append([fig["name"], i, s["name"], s["kind"], s["marker"], s["filled"],
                                s["colour"], s["dash"]])
            points.extend([fig["name"], i, x, y] for x, y in zip(s["x"], s["y"]))
    tsv(os.path.join(folder, "figures.tsv"),
        ["figure", "legend", "width", "height", "title", "xlabel", "ylabel"], figures)
    tsv(os.path.join(folder, "series.tsv"),
        ["figure", "series", "name", "kind", "marker", "filled", "colour", "dash"], series_rows)
    tsv(os.path.join(folder, "points.tsv"), ["figure", "series", "x", "y"], points)


def main():
    if sys.argv[1] == "designs":
        with open(sys.argv[2], "w", encoding="utf-8") as f:
            json.dump(designs(), f)
    elif sys.argv[1] == "tables":
        tables(sys.argv[2])
    elif sys.argv[1] == "truth":
        truth(sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
