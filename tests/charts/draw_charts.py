#!/usr/bin/python3
"""Draws the chart corpus: known functions plotted by gnuplot and by matplotlib.

Every chart is written as a PNG beside this script, and charts.json records for each one the
function, its axes, the curve's colour and width, and where the plot frame's limits lie in the
picture, in pixels with a pixel's centre at whole numbers (x to the right, y downwards): that is
the truth the accuracy test measures the trace against. The charts are kept in the repository so
that the test does not depend on the plotting programs' versions; run this script (Debian
packages gnuplot-nox and python3-matplotlib) to draw them again.
"""

import json
import math
import os
import subprocess
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH, HEIGHT = 480, 360
CURVE = "#c0392b"  # the curve traced
OTHER = "#2e8b57"  # another curve, crossing it
GRID = "#b0b0b0"

# name: (gnuplot expression, Python function, x range, y range, log x, log y)
FUNCTIONS = {
    "wave": ("3 + 2*sin(1.3*x) + 0.1*x", lambda x: 3 + 2 * math.sin(1.3 * x) + 0.1 * x,
             (0, 10), (0, 6), False, False),
    "log_x_wave": ("4 + 3*sin(2*log10(x))", lambda x: 4 + 3 * math.sin(2 * math.log10(x)),
                   (1, 1000), (0, 8), True, False),
    "growth": ("exp(0.8*x)", lambda x: math.exp(0.8 * x), (0, 8), (0.3, 1000), False, True),
}
OTHER_FUNCTIONS = {
    "wave": ("5 - 0.4*x", lambda x: 5 - 0.4 * x),
    "log_x_wave": ("7 - 2*log10(x)", lambda x: 7 - 2 * math.log10(x)),
    "growth": ("exp(0.5*x)*3", lambda x: math.exp(0.5 * x) * 3),
}


def gnuplot_chart(path, function, width, antialiased, grid, box):
    expression, _, (x_min, x_max), (y_min, y_max), log_x, log_y = FUNCTIONS[function]
    terminal = "pngcairo" if antialiased else "png"
    lines = [
        f"set terminal {terminal} size {WIDTH},{HEIGHT} background rgb 'white'",
        f"set output '{path}'",
        "set lmargin at screen 0.12", "set rmargin at screen 0.95",
        "set bmargin at screen 0.12", "set tmargin at screen 0.92",
        "unset key", "set samples 2000",
        f"set xrange [{x_min}:{x_max}]", f"set yrange [{y_min}:{y_max}]",
        "set logscale x" if log_x else "", "set logscale y" if log_y else "",
        "set border 3" if not box else "set border 15",
        "set xtics nomirror" if not box else "", "set ytics nomirror" if not box else "",
        f"set grid lc rgb '{GRID}' lw 1 dt 1" if grid else "",
        f"plot {OTHER_FUNCTIONS[function][0]} lw {width} lc rgb '{OTHER}', "
        f"{expression} lw {width} lc rgb '{CURVE}'",
        "print GPVAL_TERM_XMIN, GPVAL_TERM_XMAX, GPVAL_TERM_YMIN, GPVAL_TERM_YMAX",
    ]
    result = subprocess.run(["gnuplot"], input="\n".join(lines), capture_output=True,
                            text=True, check=True)
    x_left, x_right, y_low, y_high = (float(v) for v in result.stderr.split())
    # gnuplot counts rows upwards from the bottom row's centre.
    return {"left": x_left, "right": x_right, "top": HEIGHT - 1 - y_high,
            "bottom": HEIGHT - 1 - y_low}


def matplotlib_chart(path, function, width, antialiased, grid, box):
    _, evaluate, (x_min, x_max), (y_min, y_max), log_x, log_y = FUNCTIONS[function]
    figure = plt.figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
    axes = figure.add_axes((0.12, 0.12, 0.83, 0.80))
    if log_x:
        axes.set_xscale("log")
    if log_y:
        axes.set_yscale("log")
    axes.set_xlim(x_min, x_max)
    axes.set_ylim(y_min, y_max)
    if grid:
        axes.grid(True, color=GRID, linewidth=1)
    if not box:
        axes.spines["top"].set_visible(False)
        axes.spines["right"].set_visible(False)
    for spine in axes.spines.values():
        spine.set_antialiased(antialiased)
    samples = 2000
    if log_x:
        xs = [x_min * (x_max / x_min) ** (i / samples) for i in range(samples + 1)]
    else:
        xs = [x_min + (x_max - x_min) * i / samples for i in range(samples + 1)]
    other = OTHER_FUNCTIONS[function][1]
    axes.plot(xs, [other(x) for x in xs], color=OTHER, linewidth=width * 0.72,
              antialiased=antialiased)
    axes.plot(xs, [evaluate(x) for x in xs], color=CURVE, linewidth=width * 0.72,
              antialiased=antialiased)
    figure.savefig(path, dpi=100, facecolor="white")
    # Display coordinates count upwards from the picture's bottom edge, a pixel's centre
    # half a pixel in.
    (left, low), (right, high) = axes.transData.transform([(x_min, y_min), (x_max, y_max)])
    plt.close(figure)
    return {"left": left - 0.5, "right": right - 0.5, "top": HEIGHT - high - 0.5,
            "bottom": HEIGHT - low - 0.5}


def main():
    charts = []
    for program, draw in (("gnuplot", gnuplot_chart), ("matplotlib", matplotlib_chart)):
        for antialiased in (False, True):
            for width in (1, 2, 3):
                for index, function in enumerate(FUNCTIONS):
                    grid = (width + index) % 2 == 1
                    box = function != "growth"
                    name = (f"{program}_{function}_w{width}_"
                            f"{'aa' if antialiased else 'crisp'}{'_grid' if grid else ''}.png")
                    frame = draw(os.path.join(HERE, name), function, width, antialiased, grid, box)
                    _, _, x_range, y_range, log_x, log_y = FUNCTIONS[function]
                    charts.append({
                        "file": name, "program": program, "function": function,
                        "x_min": x_range[0], "x_max": x_range[1],
                        "y_min": y_range[0], "y_max": y_range[1],
                        "log_x": log_x, "log_y": log_y, "colour": CURVE, "width": width,
                        "antialiased": antialiased, "grid": grid, "box": box,
                        "frame": {k: round(v, 3) for k, v in frame.items()},
                    })
    with open(os.path.join(HERE, "charts.json"), "w") as out:
        json.dump({"charts": charts}, out, indent=1)
        out.write("\n")
    print(f"{len(charts)} charts drawn", file=sys.stderr)


if __name__ == "__main__":
    main()
