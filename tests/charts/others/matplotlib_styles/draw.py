"""Draws the matplotlib style charts of this folder and writes truth.json beside them.

Every chart is drawn with one of matplotlib's bundled styles; what the chart records is
read back from matplotlib after drawing: the axes' limits and, through ax.transData, the
pixels where those limits fall.
"""
import json
import os
import subprocess

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402
from matplotlib.colors import to_hex  # noqa: E402
from matplotlib.ticker import FuncFormatter, PercentFormatter  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def values(a):
    """The data as plotted: rounded so that the recorded numbers are the given ones."""
    return np.round(np.asarray(a, dtype=float), 6) + 0.0  # no -0.0


def plot(ax, x, y, name, **style):
    """Draws one series and returns its record."""
    x, y = values(x), values(y)
    (line,) = ax.plot(x, y, label=name, **style)
    drawn = "line" if line.get_marker() in ("None", None, "") else "line+markers"
    return {"name": name, "colour": to_hex(line.get_color()), "drawn": drawn,
            "x": x.tolist(), "y": y.tolist()}


def thousands(ax_axis):
    ax_axis.set_major_formatter(FuncFormatter(lambda v, _: f"{v:,.0f}"))


def chart_ggplot_decay(ax):
    t = np.linspace(0, 10, 121)
    s = [plot(ax, t, 2.0 * np.exp(-0.3 * t) * np.cos(2.1 * t), "position"),
         plot(ax, t, -1.4 * np.exp(-0.3 * t) * np.sin(2.1 * t), "velocity")]
    ax.set(title="Damped oscillator", xlabel="time (s)", ylabel="amplitude (m)")
    ax.legend(loc="upper right")
    return s, "legend inside top-right, grey panel with white grid, negative values"


def chart_darkgrid_sales(ax):
    years = np.arange(2005, 2021)
    s = [plot(ax, years, 12000 + 2600 * (years - 2005) + 900 * np.sin(years), "north", marker="o"),
         plot(ax, years, 8000 + 150 * (years - 2005) ** 2, "south", marker="s")]
    thousands(ax.yaxis)
    ax.set(title="Regional sales", xlabel="year", ylabel="units sold")
    ax.legend(loc="upper left")
    return s, "years on x, thousands separators on y, line+markers, legend top-left"


def chart_whitegrid_logy(ax):
    d = np.linspace(0, 60, 150)
    s = [plot(ax, d, 50 * np.exp(0.11 * d), "strain A"),
         plot(ax, d, 80 * np.exp(0.07 * d), "strain B"),
         plot(ax, d, 2e4 / (1 + 300 * np.exp(-0.16 * d)), "strain C (limited)")]
    ax.set_yscale("log")
    ax.set(title="Colony growth", xlabel="day", ylabel="cells per ml")
    ax.legend(loc="lower right")
    return s, "log y with 10^n labels, three series, legend bottom-right"


def chart_white_percent_outside(ax):
    m = np.linspace(0, 36, 73)
    s = [plot(ax, m, 0.92 - 0.35 * (1 - np.exp(-m / 10)), "treated"),
         plot(ax, m, 0.90 - 0.62 * (1 - np.exp(-m / 14)), "control")]
    ax.yaxis.set_major_formatter(PercentFormatter(1.0))
    ax.set(title="Survival after diagnosis", xlabel="months", ylabel="surviving")
    ax.legend(loc="upper left", bbox_to_anchor=(1.02, 1.0), borderaxespad=0)
    return s, "percent labels, legend outside right (bbox_to_anchor), no grid"


def chart_ticks_despined(ax):
    c = np.linspace(0.5, 9.5, 91)
    s = [plot(ax, c, 0.0042 * c / (1.8 + c), "enzyme 1", linewidth=2.5)]
    for side in ("top", "right"):
        ax.spines[side].set_visible(False)
    ax.set(xlabel="substrate (mM)", ylabel="rate (mol/s)")
    return s, "top and right spines hidden, small decimals on y, thick line, no title"


def chart_fivethirtyeight_twinx(ax):
    w = np.linspace(1, 52, 104)
    s = [plot(ax, w, 18 + 9 * np.sin(2 * np.pi * (w - 14) / 52), "temperature")]
    ax.set(title="Weekly temperature and rainfall", xlabel="week", ylabel="temperature (°C)")
    right = ax.twinx()
    right.plot(w, values(60 + 35 * np.cos(2 * np.pi * w / 26)), color="#fc4f30", label="rainfall")
    right.set_ylabel("rainfall (mm)")
    right.grid(False)
    return s, ("twinx: rainfall on a second axis at the right (#fc4f30) is not recorded; "
               "only the left-axis series is; thick style lines")


def chart_bmh_logx(ax):
    f = np.logspace(1, 5, 160)
    s = [plot(ax, f, -10 * np.log10(1 + (f / 1000) ** 2), "low-pass"),
         plot(ax, f, -10 * np.log10(1 + (300 / f) ** 4), "high-pass")]
    ax.set_xscale("log")
    ax.set(title="Filter response", xlabel="frequency (Hz)", ylabel="gain (dB)")
    ax.legend(loc="lower center")
    return s, "log x, negative values, legend bottom-centre"


def chart_classic_highdpi(ax):
    x = np.linspace(-12, 12, 181)
    s = [plot(ax, x, np.sinc(x / np.pi), "sinc", linewidth=2),
         plot(ax, x, np.exp(-x ** 2 / 30) * np.cos(x), "gabor", linewidth=2)]
    ax.set_ylim(-0.8, 1.2)
    ax.set(title="Kernels", xlabel="x", ylabel="response")
    ax.legend(loc="upper right")
    return s, "dpi 200, classic style: box with inward ticks, limits rounded out to ticks (x -15..15)"


def chart_grayscale_coloured(ax):
    x = np.linspace(0, 4, 81)
    s = [plot(ax, x, 1.5 * x ** 0.5, "square root", color="#1f5fa8"),
         plot(ax, x, 0.4 * x ** 1.5, "power 1.5", color="#c0392b")]
    ax.set(title="Two laws", xlabel="load", ylabel="deflection")
    ax.legend(loc="upper left")
    return s, ("grayscale style would draw the lines black and grey; "
               "colours given explicitly, small picture")


def chart_dark_background_wide(ax):
    t = np.linspace(0, 24, 145)
    s = [plot(ax, t, 230 + 6 * np.sin(2 * np.pi * t / 24) + 2 * np.sin(2 * np.pi * t / 3), "phase 1"),
         plot(ax, t, 226 + 5 * np.cos(2 * np.pi * t / 24), "phase 2"),
         plot(ax, t, 221 + 4 * np.sin(2 * np.pi * (t - 6) / 12), "phase 3")]
    ax.set(title="Mains voltage over a day", xlabel="hour", ylabel="voltage (V)")
    ax.legend(loc="lower center", bbox_to_anchor=(0.5, 1.06), ncol=3)
    return s, "dark background, legend outside above the plot, three series"


def chart_ggplot_loglog(ax):
    n = np.logspace(2, 6, 100)
    s = [plot(ax, n, 3e-3 * n * np.log2(n), "merge sort", linewidth=3),
         plot(ax, n, 4e-6 * n ** 2, "insertion sort", linewidth=3)]
    ax.set_xscale("log")
    ax.set_yscale("log")
    ax.set(title="Running time", xlabel="items", ylabel="time (ms)")
    ax.legend(loc="upper left")
    return s, "log x and log y, thick lines"


def chart_darkgrid_thousands_x(ax):
    rpm = np.linspace(1000, 6500, 111)
    s = [plot(ax, rpm, 180 + 0.095 * rpm - 1.2e-5 * rpm ** 2, "torque (N m)")]
    thousands(ax.xaxis)
    ax.set(xlabel="engine speed (rpm)", ylabel="torque (N m)")
    return s, "thousands separators on x, one series, no legend"


# file, style, (width, height) in inches, dpi, draw function, whether tight_layout places the axes
CHARTS = [
    ("ggplot_decay.png", "ggplot", (6.4, 4.8), 100, chart_ggplot_decay, True),
    ("darkgrid_sales.png", "seaborn-v0_8-darkgrid", (8, 5), 100, chart_darkgrid_sales, True),
    ("whitegrid_logy.png", "seaborn-v0_8-whitegrid", (10, 6), 100, chart_whitegrid_logy, True),
    ("white_percent.png", "seaborn-v0_8-white", (7, 4.5), 100, chart_white_percent_outside, True),
    ("ticks_despined.png", "seaborn-v0_8-ticks", (5.6, 4.2), 100, chart_ticks_despined, True),
    ("fivethirtyeight_twinx.png", "fivethirtyeight", (12, 7), 100, chart_fivethirtyeight_twinx, True),
    ("bmh_logx.png", "bmh", (9, 6), 100, chart_bmh_logx, True),
    ("classic_highdpi.png", "classic", (6, 4), 200, chart_classic_highdpi, True),
    ("grayscale_coloured.png", "grayscale", (4.8, 3.6), 100, chart_grayscale_coloured, True),
    ("dark_background_wide.png", "dark_background", (14, 9), 100, chart_dark_background_wide, True),
    ("ggplot_loglog.png", "ggplot", (7.5, 5.5), 120, chart_ggplot_loglog, True),
    ("darkgrid_rpm.png", "seaborn-v0_8-darkgrid", (6, 4), 110, chart_darkgrid_thousands_x, False),
]

# pictures that are also saved as JPEG, with the quality
JPEGS = {"ggplot_decay.png": 75, "whitegrid_logy.png": 60, "bmh_logx.png": 85}


def area(ax, height):
    """Pixel positions of the limits, pixel centres at whole numbers, y downwards."""
    (x0, x1), (y0, y1) = ax.get_xlim(), ax.get_ylim()
    (left, bottom), (right, top) = ax.transData.transform([(x0, y0), (x1, y1)])
    return {"left": round(left - 0.5, 2), "right": round(right - 0.5, 2),
            "top": round(height - top - 0.5, 2), "bottom": round(height - bottom - 0.5, 2)}


def draw(file, style, size, dpi, chart, tight):
    with plt.style.context(style):
        fig, ax = plt.subplots(figsize=size, dpi=dpi)
        series, notes = chart(ax)
        if tight:
            fig.tight_layout()
        fig.canvas.draw()
        width, height = fig.canvas.get_width_height()
        fig.savefig(os.path.join(HERE, file), dpi=dpi, bbox_inches=None)
        record = {
            "file": file, "style": style, "width": width, "height": height,
            "log_x": ax.get_xscale() == "log", "log_y": ax.get_yscale() == "log",
            "category_x": False,
            "x_min": ax.get_xlim()[0], "x_max": ax.get_xlim()[1],
            "y_min": ax.get_ylim()[0], "y_max": ax.get_ylim()[1],
            "area": area(ax, height), "jpeg_of": None, "notes": notes, "series": series,
        }
        plt.close(fig)
    return record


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
    truth = {"producer": "matplotlib_styles", "program": f"matplotlib {matplotlib.__version__}",
             "charts": charts}
    with open(os.path.join(HERE, "truth.json"), "w") as out:
        json.dump(truth, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()
