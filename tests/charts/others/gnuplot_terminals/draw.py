"""Draws the gnuplot charts of this folder, through several terminals, and writes truth.json.

Each chart is a gnuplot script written here with its data inline; after plotting, gnuplot
prints the axes' limits (GPVAL_X_MIN...) and the frame's position (GPVAL_TERM_XMIN...),
from which the pixels of the limits are computed for the terminal that drew the picture.
"""
import json
import os
import re
import subprocess

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))

# gnuplot's default colours of linetypes 1, 2, 3 (the same in every terminal)
DEFAULT_COLOURS = ["#9400d3", "#009e73", "#56b4e9"]


def series(name, x, y, colour=None, with_="lines", extra=""):
    x = np.round(np.asarray(x, dtype=float), 6)
    y = np.round(np.asarray(y, dtype=float), 6) + 0.0  # no -0.0
    return {"name": name, "x": x.tolist(), "y": y.tolist(), "colour": colour,
            "with": with_, "extra": extra}


def decay():
    t = np.linspace(0, 12, 121)
    return [series("first mode", t, 3 * np.exp(-0.25 * t) * np.cos(1.7 * t)),
            series("second mode", t, -2 * np.exp(-0.15 * t) * np.sin(1.1 * t))]


def growth():
    d = np.linspace(0, 40, 81)
    return [series("batch 1", d, 20 * np.exp(0.21 * d), "#d62728"),
            series("batch 2", d, 35 * np.exp(0.15 * d), "#1f77b4"),
            series("batch 3", d, 60 * np.exp(0.09 * d), "#2ca02c")]


def cooling():
    t = np.linspace(0, 90, 91)
    return [series("open cup", t, 20 + 70 * np.exp(-t / 25)),
            series("lidded cup", t, 20 + 70 * np.exp(-t / 60))]


def response():
    f = np.logspace(0, 5, 151)
    return [series("order 1", f, -10 * np.log10(1 + (f / 200) ** 2), "#e66101", extra="lw 2"),
            series("order 2", f, -10 * np.log10(1 + (f / 200) ** 4), "#5e3c99", extra="lw 2")]


def population():
    years = np.arange(2005, 2021)
    return [series("city", years, 41200 + 1800 * (years - 2005) + 700 * np.cos(years),
                   "#0072b2", "linespoints", "pt 7 ps 1"),
            series("suburbs", years, 23500 + 95 * (years - 2005) ** 2,
                   "#d55e00", "linespoints", "pt 5 ps 1")]


def balance():
    m = np.linspace(0, 24, 97)
    return [series("cash flow", m, 1.5 * np.sin(m / 2.5) - 0.04 * m, "#1b9e77", extra="lw 2"),
            series("forecast", m, 1.2 * np.cos(m / 4) - 0.5, "#d95f02", extra="lw 2")]


def spectrum():
    w = np.linspace(400, 700, 151)
    return [series("sensor", w, 0.8 * np.exp(-((w - 530) / 60) ** 2) + 0.1, "#c51b7d", extra="lw 2"),
            series("reference", w, 0.6 * np.exp(-((w - 600) / 45) ** 2) + 0.15, "#4d9221", extra="lw 2")]


def share():
    q = np.linspace(1, 40, 79)
    return [series("mobile", q, 12 + 70 / (1 + np.exp(-(q - 20) / 4)), "#377eb8"),
            series("desktop", q, 85 - 60 / (1 + np.exp(-(q - 22) / 5)), "#e41a1c")]


def scaling():
    n = np.logspace(1, 5, 90)
    return [series("measured", n, 0.02 * n ** 1.2, "#8c510a", extra="lw 2"),
            series("model", n, 0.5 * n ** 0.8, "#01665e", extra="lw 2")]


def concentration():
    h = np.linspace(0, 48, 97)
    return [series("plasma", h, 0.0085 * (np.exp(-h / 14) - np.exp(-h / 2)) + 0.0004, "#7b3294")]


PNGCAIRO, PNG, SVG = "pngcairo", "png", "svg"

# file, terminal, size, terminal options, picture zoom (svg only), gnuplot settings, data, notes
CHARTS = [
    ("cairo_serif_decay.png", PNGCAIRO, (800, 600), 'font "DejaVu Serif,11"', 1,
     'set title "Modal response"\nset xlabel "time (s)"\nset ylabel "displacement (mm)"\n'
     'set offsets 0, 0, graph 0.05, graph 0.05\nset key top right', decay(),
     "pngcairo with a serif font, default colours and line width, key inside top-right"),
    ("cairo_thick_logy.png", PNGCAIRO, (1000, 650), 'font "Liberation Sans,12" linewidth 2', 1,
     'set logscale y\nset format y "10^{%L}"\nset grid\nset key top left\n'
     'set xlabel "day"\nset ylabel "count"', growth(),
     "pngcairo linewidth 2, log y with 10^n labels, grid, key top-left"),
    ("gd_default.png", PNG, (640, 480), "", 1,
     'set title "Cooling"\nset xlabel "minutes"\nset ylabel "temperature (C)"\n'
     'set offsets 0, 0, graph 0.05, graph 0.05\nset key bottom left', cooling(),
     "libgd png terminal, no antialiasing, default colours, key bottom-left"),
    ("gd_logx.png", PNG, (900, 600), "", 1,
     'set offsets 0, 0, graph 0.05, graph 0.05\nset logscale x\nset grid\nset key bottom left\nset xlabel "frequency (Hz)"\n'
     'set ylabel "gain (dB)"\nset title "Low-pass filters"', response(),
     "libgd png, log x, negative values, grid, lw 2"),
    ("svg_border3_years.png", SVG, (800, 500), 'font "Arial,12"', 1,
     'set border 3\nset xtics nomirror\nset ytics nomirror\nset key top left\n'
     'set xlabel "year"\nset ylabel "inhabitants"', population(),
     "svg rasterized by rsvg-convert, border 3 (bottom and left only), years on x, line+markers"),
    ("cairo_noborder_zeroaxis.png", PNGCAIRO, (900, 560), 'font "DejaVu Sans,10"', 1,
     'unset border\nset xzeroaxis lt -1\nset grid\nset key outside right top\n'
     'set xlabel "month"\nset ylabel "million EUR"\nset title "Cash flow"', balance(),
     "pngcairo, no border, x zero axis, grid, key outside right, negative values"),
    ("svg_zoom_grid.png", SVG, (1000, 640), 'font "Helvetica,14"', 1.4,
     'set offsets 0, 0, graph 0.05, graph 0.05\nset grid\nset key outside below\nset xlabel "wavelength (nm)"\n'
     'set ylabel "relative response"\nset title "Spectral sensitivity"', spectrum(),
     "svg rasterized at zoom 1.4 (high dpi), grid, key below the plot, lw 2"),
    ("cairo_percent_small.png", PNGCAIRO, (480, 360), 'font "DejaVu Sans,9"', 1,
     'set format y "%.0f%%"\nset key right center\nset xlabel "quarter"\nset ylabel "share of visits"',
     share(), "small pngcairo, percent labels, key right-centre"),
    ("gd_border3_loglog.png", PNG, (700, 500), "", 1,
     'set border 3\nset xtics nomirror\nset ytics nomirror\nset logscale xy\nset grid\n'
     'set key top left\nset xlabel "nodes"\nset ylabel "seconds"', scaling(),
     "libgd png, border 3, log x and log y, grid, lw 2"),
    ("cairo_mono_decimals.png", PNGCAIRO, (640, 400), 'font "DejaVu Sans Mono,10" linewidth 1.5', 1,
     'set format y "%.3f"\nset mxtics 2\nset key box bottom right\nset xlabel "hours"\n'
     'set ylabel "mg/ml"', concentration(),
     "pngcairo monospace font, linewidth 1.5, small decimals, boxed key bottom-right, no title"),
]

# pictures that are also saved as JPEG, with the quality
JPEGS = {"cairo_serif_decay.png": 70, "svg_border3_years.png": 65, "gd_logx.png": 85}


def script(output, terminal, size, options, settings, data):
    lines = [f"set terminal {terminal} size {size[0]},{size[1]} {options}", f"set output '{output}'",
             settings]
    plots = []
    for i, s in enumerate(data, 1):
        lines.append(f"$s{i} << EOD")
        lines += [f"{x!r} {y!r}" for x, y in zip(s["x"], s["y"])]
        lines.append("EOD")
        colour = f' lc rgb "{s["colour"]}"' if s["colour"] else ""
        plots.append(f'$s{i} with {s["with"]}{colour} {s["extra"]} title "{s["name"]}"')
    lines.append("plot " + ", \\\n     ".join(plots))
    lines.append("set output")
    lines.append("set print '-'")
    lines.append("print GPVAL_X_MIN, GPVAL_X_MAX, GPVAL_Y_MIN, GPVAL_Y_MAX, "
                 "GPVAL_TERM_XMIN, GPVAL_TERM_XMAX, GPVAL_TERM_YMIN, GPVAL_TERM_YMAX")
    return "\n".join(lines) + "\n"


def area(terminal, height, zoom, xmin, xmax, ymin, ymax):
    """Pixel positions of the frame, pixel centres at whole numbers, y downwards.

    gnuplot gives the frame in pixels from the bottom-left corner. The bitmap terminals
    count pixel centres from 0 to height - 1; svg counts pixel edges, as does rsvg-convert.
    """
    if terminal == SVG:
        edges = [xmin * zoom, xmax * zoom, height - ymax * zoom, height - ymin * zoom]
        left, right, top, bottom = (e - 0.5 for e in edges)
    else:
        left, right, top, bottom = xmin, xmax, height - 1 - ymax, height - 1 - ymin
    return {"left": round(left, 2), "right": round(right, 2), "top": round(top, 2),
            "bottom": round(bottom, 2)}


def draw(file, terminal, size, options, zoom, settings, data, notes):
    output = file if terminal != SVG else file[:-4] + ".svg"
    text = script(output, terminal, size, options, settings, data)
    printed = subprocess.run(["gnuplot"], input=text, capture_output=True, text=True, cwd=HERE,
                             check=True).stdout
    x0, x1, y0, y1, tx0, tx1, ty0, ty1 = (float(v) for v in printed.split())
    if terminal == SVG:
        subprocess.run(["rsvg-convert", "-b", "white", "-z", str(zoom), "-o", file, output],
                       cwd=HERE, check=True)
        os.remove(os.path.join(HERE, output))
    width, height = round(size[0] * zoom), round(size[1] * zoom)
    logs = re.search(r"set logscale (\w+)|$", settings).group(1) or ""
    return {
        "file": file, "style": f"{terminal} {options}".strip(), "width": width, "height": height,
        "log_x": "x" in logs, "log_y": "y" in logs, "category_x": False,
        "x_min": x0, "x_max": x1, "y_min": y0, "y_max": y1,
        "area": area(terminal, height, zoom, tx0, tx1, ty0, ty1), "jpeg_of": None, "notes": notes,
        "series": [{"name": s["name"], "colour": s["colour"] or DEFAULT_COLOURS[i],
                    "drawn": "line" if s["with"] == "lines" else "line+markers",
                    "x": s["x"], "y": s["y"]} for i, s in enumerate(data)],
    }


def jpeg_copy(record, quality):
    """Saves the picture again as a JPEG with ImageMagick and returns the copy's record."""
    png = record["file"]
    jpeg = png[:-4] + f"_q{quality}.jpg"
    subprocess.run(["convert", "-quality", str(quality), png, jpeg], cwd=HERE, check=True)
    return dict(record, file=jpeg, jpeg_of=png, notes=record["notes"] + f"; JPEG quality {quality}")


def main():
    charts = [draw(*c) for c in CHARTS]
    by_file = {c["file"]: c for c in charts}
    charts += [jpeg_copy(by_file[png], quality) for png, quality in JPEGS.items()]
    version = subprocess.run(["gnuplot", "--version"], capture_output=True, text=True,
                             check=True).stdout.strip()
    rsvg = subprocess.run(["rsvg-convert", "--version"], capture_output=True, text=True,
                          check=True).stdout.strip()
    truth = {"producer": "gnuplot_terminals", "program": f"{version}; svg pictures by {rsvg}",
             "charts": charts}
    with open(os.path.join(HERE, "truth.json"), "w") as out:
        json.dump(truth, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
