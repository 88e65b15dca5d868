#!/usr/bin/python3
"""Draws the charts whose axes trazel-trace --axes auto reads: gnuplot and matplotlib, several
fonts and sizes, linear and logarithmic axes, negative values, superscript powers of ten and
margins between the frame and the first tick; and three charts whose axes cannot be read: no tick
labels, labels that are words, a picture turned a quarter.

The charts are written into axes/ beside this script and axes/axes.json records for each one its
axes' limits, the curve's colour and where the plot frame's limits lie (pixels, a pixel's centre
at whole numbers, y downwards), or for an unreadable chart the message expected. They are kept in
the repository so that the tests do not depend on the plotting programs' versions; run this
script (Debian packages gnuplot-nox and python3-matplotlib) to draw them again.
"""

import json
import math
import os
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.image  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
import numpy  # noqa: E402

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "axes")
CURVE = "#c0392b"
HORIZONTAL_UNREAD = "Cannot read the horizontal axis; give --x0 and --dx"
VERTICAL_UNREAD = "Cannot read the vertical axis; give --y0 and --dy"

# name: (gnuplot expression, Python function)
FUNCTIONS = {
    "wave": ("0.5 + 1.5*sin(0.9*x)", lambda x: 0.5 + 1.5 * math.sin(0.9 * x)),
    "growth": ("exp(0.8*x)", lambda x: math.exp(0.8 * x)),
    "log_x": ("2 + sin(2*log10(x))", lambda x: 2 + math.sin(2 * math.log10(x))),
    "unit": ("0.4*sin(6*x)", lambda x: 0.4 * math.sin(6 * x)),
}

# Each chart: program, function, size, font and size, x range, y range, log x, log y, extras.
CHARTS = [
    ("gnuplot", "wave", (480, 360), ("DejaVu Sans", 10), (-3.3, 7.7), (-1.3, 2.4), False, False, {}),
    ("gnuplot", "wave", (640, 480), ("DejaVu Serif", 13), (-6, 6), (-1.2, 2.2), False, False,
     {"antialiased": True}),
    ("gnuplot", "growth", (640, 480), ("Nimbus Sans", 12), (0, 8), (0.05, 2000), False, True,
     {"antialiased": True}),
    ("gnuplot", "log_x", (560, 420), ("DejaVu Sans", 11), (1, 1000), (0.6, 3.4), True, False,
     {"antialiased": True, "powers": True}),
    ("gnuplot", "unit", (480, 360), ("DejaVu Sans", 10), (0, 1), (-0.5, 0.5), False, False, {}),
    ("matplotlib", "wave", (480, 360), ("DejaVu Sans", 10), (-3.3, 7.7), (-1.3, 2.4), False, False, {}),
    ("matplotlib", "wave", (640, 480), ("DejaVu Serif", 13), (-6, 6), (-1.2, 2.2), False, False, {}),
    ("matplotlib", "growth", (640, 480), ("DejaVu Sans", 12), (0, 8), (0.05, 2000), False, True, {}),
    ("matplotlib", "log_x", (560, 420), ("DejaVu Sans", 9), (1, 1000), (0.6, 3.4), True, False, {}),
    ("matplotlib", "unit", (480, 360), ("DejaVu Serif", 11), (0, 1), (-0.5, 0.5), False, False, {}),
    # Glyphs that anti-aliasing joins: the minus to the 0 of -0.2 in Nimbus Roman, whose
    # readings without it are refused and the axis read from the other labels; the raised 3 to
    # the 0 of 10^3 in Nimbus Sans, whose labels misread, the vertical axis refused.
    ("matplotlib", "unit", (480, 360), ("Nimbus Roman", 11), (0, 1), (-0.5, 0.5), False, False, {}),
    ("matplotlib", "growth", (640, 480), ("Nimbus Sans", 12), (0, 8), (0.05, 2000), False, True,
     {"refused": True}),
    ("matplotlib", "wave", (1000, 700), ("DejaVu Sans", 12), (-3.3, 7.7), (-1.3, 2.4), False, False,
     {"name": "matplotlib_wave_1000x700"}),
]

# Charts no axis can be read from: name, program's extras, message.
UNREADABLE = [
    ("no_labels", {"no_labels": True}),
    ("word_labels", {"words": True}),
]


def chart_name(program, function, size, font, log_x, log_y, extras):
    if "name" in extras:
        return extras["name"]
    family = font[0].lower().replace(" ", "_")
    scale = "_log" if log_x or log_y else ""
    return f"{program}_{function}{scale}_{size[0]}_{family}_{font[1]}"


def gnuplot_chart(path, function, size, font, x_range, y_range, log_x, log_y, extras):
    width, height = size
    terminal = "pngcairo" if extras.get("antialiased") else "png"
    lines = [
        f"set terminal {terminal} size {width},{height} background rgb 'white' "
        f"font '{font[0]},{font[1]}'" + (" enhanced" if extras.get("powers") else ""),
        f"set output '{path}'",
        "set lmargin at screen 0.14", "set rmargin at screen 0.95",
        "set bmargin at screen 0.13", "set tmargin at screen 0.93",
        "unset key", "set samples 2000",
        f"set xrange [{x_range[0]}:{x_range[1]}]", f"set yrange [{y_range[0]}:{y_range[1]}]",
        "set logscale x" if log_x else "", "set logscale y" if log_y else "",
        "set format x '10^{%L}'" if extras.get("powers") else "",
        "unset xtics; unset ytics" if extras.get("no_labels") else "",
        "set xtics ('low' -2, 'middle' 2, 'high' 6)" if extras.get("words") else "",
        f"plot {FUNCTIONS[function][0]} lw 1 lc rgb '{CURVE}'",
        "print GPVAL_TERM_XMIN, GPVAL_TERM_XMAX, GPVAL_TERM_YMIN, GPVAL_TERM_YMAX",
    ]
    result = subprocess.run(["gnuplot"], input="\n".join(lines), capture_output=True,
                            text=True, check=True)
    x_left, x_right, y_low, y_high = (float(v) for v in result.stderr.split()[-4:])
    return {"left": x_left, "right": x_right, "top": height - 1 - y_high,
            "bottom": height - 1 - y_low}


def matplotlib_chart(path, function, size, font, x_range, y_range, log_x, log_y, extras):
    width, height = size
    plt.rcParams["font.family"] = font[0]
    plt.rcParams["font.size"] = font[1]
    # Unsnapped, the ticks and the frame lie where the values put them, as the curve does.
    plt.rcParams["path.snap"] = False
    figure = plt.figure(figsize=(width / 100, height / 100), dpi=100)
    axes = figure.add_axes((0.14, 0.13, 0.81, 0.80))
    if log_x:
        axes.set_xscale("log")
    if log_y:
        axes.set_yscale("log")
    axes.set_xlim(*x_range)
    axes.set_ylim(*y_range)
    samples = 2000
    if log_x:
        xs = [x_range[0] * (x_range[1] / x_range[0]) ** (i / samples) for i in range(samples + 1)]
    else:
        xs = [x_range[0] + (x_range[1] - x_range[0]) * i / samples for i in range(samples + 1)]
    axes.plot(xs, [FUNCTIONS[function][1](x) for x in xs], color=CURVE, linewidth=1)
    for axis in (axes.xaxis, axes.yaxis):
        for tick_line in axis.get_ticklines() + axis.get_ticklines(minor=True):
            tick_line.set_snap(False)
    figure.savefig(path, dpi=100, facecolor="white")
    (left, low), (right, high) = axes.transData.transform(
        [(x_range[0], y_range[0]), (x_range[1], y_range[1])])
    plt.close(figure)
    return {"left": left - 0.5, "right": right - 0.5, "top": height - high - 0.5,
            "bottom": height - low - 0.5}


def main():
    os.makedirs(HERE, exist_ok=True)
    charts = []
    unreadable = []
    for program, function, size, font, x_range, y_range, log_x, log_y, extras in CHARTS:
        name = chart_name(program, function, size, font, log_x, log_y, extras) + ".png"
        draw = gnuplot_chart if program == "gnuplot" else matplotlib_chart
        frame = draw(os.path.join(HERE, name), function, size, font, x_range, y_range, log_x,
                     log_y, extras)
        if extras.get("refused"):
            unreadable.append({"file": name, "colour": CURVE, "message": VERTICAL_UNREAD})
            continue
        charts.append({
            "file": name, "program": program, "function": function,
            "font": f"{font[0]} {font[1]}", "width": size[0], "height": size[1],
            "x_min": x_range[0], "x_max": x_range[1], "y_min": y_range[0], "y_max": y_range[1],
            "log_x": log_x, "log_y": log_y, "colour": CURVE,
            "frame": {k: round(v, 3) for k, v in frame.items()},
        })
    for name, extras in UNREADABLE:
        gnuplot_chart(os.path.join(HERE, name + ".png"), "wave", (480, 360), ("DejaVu Sans", 10),
                      (-3.3, 7.7), (-1.3, 2.4), False, False, extras)
        unreadable.append({"file": name + ".png", "colour": CURVE, "message": HORIZONTAL_UNREAD})
    # A readable chart turned a quarter: its labels stand on end.
    turned = numpy.ascontiguousarray(numpy.rot90(matplotlib.image.imread(os.path.join(HERE, charts[5]["file"]))))
    matplotlib.image.imsave(os.path.join(HERE, "turned.png"), turned)
    unreadable.append({"file": "turned.png", "colour": CURVE, "message": HORIZONTAL_UNREAD})
    with open(os.path.join(HERE, "axes.json"), "w") as out:
        json.dump({"charts": charts, "unreadable": unreadable}, out, indent=1)
        out.write("\n")
    print(f"{len(charts)} charts and {len(unreadable)} unreadable ones drawn", file=sys.stderr)


if __name__ == "__main__":
    main()
