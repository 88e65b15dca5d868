"""Draws every chart of this folder with Grace's gracebat from a batch file of
its own and writes truth.json: the sets' values, the world the axes show and,
from the viewport, where the plot's frame lies in the picture.

Run through draw.sh."""
import json
import math
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Grace's default colour map, by the index a batch file names
COLOURS = {2: "#ff0000", 3: "#00ff00", 4: "#0000ff", 8: "#9400d3", 11: "#ffa500", 15: "#008b00"}


def span(a, b, n):
    return [a + (b - a) * i / (n - 1) for i in range(n)]


def logspan(a, b, n):
    return [10 ** v for v in span(math.log10(a), math.log10(b), n)]


def chart_specs():
    """Each chart: page in points, its world and view, its sets and the batch lines that style them."""
    t = span(0, 10, 101)
    q = span(2005, 2020, 181)
    f = logspan(1, 1e4, 120)
    d = span(0, 50, 90)
    c = span(0, 4, 80)
    h = span(0, 24, 97)
    return [
        dict(file="default_decay.png", page=(640, 480), world=(0, -1, 10, 1),
             sets=[("response", 2, t, [math.exp(-t_ / 3) * math.cos(2 * t_) for t_ in t])],
             notes="Grace's default view, one set in red, no legend"),
        dict(file="titles_legend_two.png", page=(800, 600), world=(0, 0, 10, 60),
             sets=[("sample A", 2, t, [50 * (1 - math.exp(-t_ / 2.5)) + 2 for t_ in t]),
                   ("sample B", 4, t, [40 * (1 - math.exp(-t_ / 4.5)) + 1 for t_ in t])],
             legend=True, lines=['TITLE "Adsorption isotherms"', 'SUBTITLE "25 \\So\\NC"',
                                 'XAXIS LABEL "Pressure (kPa)"', 'YAXIS LABEL "Uptake (mg/g)"'],
             notes="title, subtitle, axis labels, legend inside top-right"),
        dict(file="log_y.png", page=(720, 540), world=(0, 1, 50, 1e5),
             sets=[("activity", 4, d, [8e4 * math.exp(-x / 6) + 3 for x in d]),
                   ("background", 2, d, [40 + 10 * math.sin(x / 4) for x in d])],
             legend=True, lines=["YAXES SCALE LOGARITHMIC", "YAXIS TICK MAJOR 10",
                                 "YAXIS TICK MINOR TICKS 9", 'XAXIS LABEL "Time (min)"'],
             notes="logarithmic y axis, legend"),
        dict(file="log_x_gain.png", page=(900, 600), world=(1, -50, 1e4, 10),
             view=(0.15, 0.15, 1.35, 0.9),
             sets=[("gain", 15, f, [5 - 10 * math.log10(1 + (x / 150) ** 2) for x in f])],
             lines=["XAXES SCALE LOGARITHMIC", "XAXIS TICK MAJOR 10", "XAXIS TICK MINOR TICKS 9",
                    "XAXIS TICK MAJOR GRID ON", "YAXIS TICK MAJOR GRID ON", "YAXIS TICK MAJOR 10",
                    'XAXIS LABEL "Frequency (Hz)"', 'YAXIS LABEL "Gain (dB)"'],
             notes="logarithmic x axis, negative values, major gridlines, wider view"),
        dict(file="thick_three_grid.png", page=(1000, 700), world=(0, -2, 10, 2),
             view=(0.12, 0.12, 1.3, 0.92),
             sets=[("x", 2, t, [1.5 * math.sin(t_) for t_ in t]),
                   ("y", 4, t, [1.2 * math.cos(0.7 * t_) for t_ in t]),
                   ("z", 15, t, [0.15 * t_ - 0.8 for t_ in t])],
             legend=True, line_width=3,
             lines=["XAXIS TICK MAJOR GRID ON", "YAXIS TICK MAJOR GRID ON"],
             notes="three sets, line width 3, major gridlines, legend"),
        dict(file="years_monthly.png", page=(960, 540), world=(2005, 0, 2020, 150000),
             view=(0.15, 0.15, 1.6, 0.9),
             sets=[("households", 11, q, [60000 + 4200 * (y - 2005) + 6000 * math.sin(2 * math.pi * y) for y in q])],
             lines=["XAXIS TICK MAJOR 5", "XAXIS TICK MINOR TICKS 4", "YAXIS TICK MAJOR 25000",
                    'XAXIS LABEL "Year"', 'YAXIS LABEL "Households"'],
             notes="x in years (monthly points), large values on y in Grace's general format (1.5e+05), orange set, wide view"),
        dict(file="small_decimals_markers.png", page=(480, 360), world=(0, 0, 4, 0.005),
             sets=[("rate", 8, c, [0.0045 * x / (0.7 + x) for x in c])],
             symbols=True, lines=["YAXIS TICKLABEL FORMAT DECIMAL", "YAXIS TICKLABEL PREC 3",
                                  "YAXIS TICK MAJOR 0.001"],
             notes="small picture, small decimals, violet line with circle symbols"),
        dict(file="hidpi_216.png", page=(600, 400), dpi=216, world=(0, 0, 24, 40),
             view=(0.15, 0.15, 1.4, 0.85),
             sets=[("outdoor", 4, h, [12 + 8 * math.sin((x - 9) * math.pi / 12) for x in h]),
                   ("indoor", 2, h, [21 + 2 * math.sin((x - 11) * math.pi / 12) for x in h])],
             legend=True, lines=["XAXIS TICK MAJOR 6", 'XAXIS LABEL "Hour"', 'YAXIS LABEL "\\So\\NC"'],
             notes="printed at 216 dpi (three pixels a point), legend"),
    ]


def batch_text(design, data_files):
    view = design.get("view", (0.15, 0.15, 1.15, 0.85))
    lines = ['READ XY "%s"' % path for path in data_files]
    lines += ["PAGE SIZE %d, %d" % design["page"], "WORLD %r, %r, %r, %r" % design["world"],
              "VIEW %r, %r, %r, %r" % view]
    for i, (name, colour, _, _) in enumerate(design["sets"]):
        lines += ["S%d LINE COLOR %d" % (i, colour), 'S%d LEGEND "%s"' % (i, name)]
        if "line_width" in design:
            lines.append("S%d LINE LINEWIDTH %d" % (i, design["line_width"]))
        if design.get("symbols"):
            lines += ["S%d SYMBOL 1" % i, "S%d SYMBOL COLOR %d" % (i, colour), "S%d SYMBOL SIZE 0.5" % i]
    lines.append("LEGEND %s" % ("ON" if design.get("legend") else "OFF"))
    return "\n".join(lines + design.get("lines", [])) + "\n"


def draw(design, work):
    data_files = []
    for i, (_, _, xs, ys) in enumerate(design["sets"]):
        path = os.path.join(work, "s%d.dat" % i)
        with open(path, "w") as out:
            out.writelines("%r %r\n" % xy for xy in zip(xs, ys))
        data_files.append(path)
    batch = os.path.join(work, "chart.bat")
    with open(batch, "w") as out:
        out.write(batch_text(design, data_files))
    subprocess.run(["gracebat", "-nosafe", "-batch", batch, "-pexec", 'DEVICE "PNG" DPI %d' % design.get("dpi", 72),
                    "-hardcopy", "-hdevice", "PNG", "-printfile", os.path.join(HERE, design["file"])],
                   check=True, stdin=subprocess.DEVNULL)


def truth_entry(design):
    scale = design.get("dpi", 72) / 72.0
    width, height = (round(v * scale) for v in design["page"])
    unit = min(width, height)  # Grace's viewport runs 0..1 along the page's shorter side
    vx0, vy0, vx1, vy1 = design.get("view", (0.15, 0.15, 1.15, 0.85))
    x0, y0, x1, y1 = design["world"]
    return {"file": design["file"], "style": "default", "width": width, "height": height,
            "log_x": "XAXES SCALE LOGARITHMIC" in design.get("lines", []),
            "log_y": "YAXES SCALE LOGARITHMIC" in design.get("lines", []), "category_x": False,
            "x_min": x0, "x_max": x1, "y_min": y0, "y_max": y1,
            "area": {"left": round(vx0 * unit, 2), "right": round(vx1 * unit, 2),
                     "top": round(height - vy1 * unit, 2), "bottom": round(height - vy0 * unit, 2)},
            "jpeg_of": None, "notes": design["notes"],
            "series": [{"name": name, "colour": COLOURS[colour],
                        "drawn": "line+markers" if design.get("symbols") else "line",
                        "x": xs, "y": ys} for name, colour, xs, ys in design["sets"]]}


def jpeg_copy(entry, quality):
    name = entry["file"][:-4] + "_q%d.jpg" % quality
    subprocess.run(["convert", "-quality", str(quality), os.path.join(HERE, entry["file"]),
                    os.path.join(HERE, name)], check=True)
    return dict(entry, file=name, jpeg_of=entry["file"], notes=entry["notes"] + "; JPEG quality %d" % quality)


def grace_version():
    out = subprocess.run(["gracebat", "-version"], capture_output=True, text=True, stdin=subprocess.DEVNULL).stdout
    return out.split()[0]


def main():
    charts = []
    with tempfile.TemporaryDirectory() as work:
        for design in chart_specs():
            draw(design, work)
            charts.append(truth_entry(design))
    charts.append(jpeg_copy(charts[1], 70))
    charts.append(jpeg_copy(charts[5], 85))
    truth = {"producer": "grace", "program": grace_version() + " (gracebat)", "charts": charts}
    with open(os.path.join(HERE, "truth.json"), "w") as out:
        json.dump(truth, out, indent=1)
        out.write("\n")


main()
