"""Draws the designs with matplotlib, each in one of its style sheets, and writes the frames:
the axes' limits and, through ax.transData, the pixels where they fall."""
import json
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
sys.dont_write_bytecode = True
import design  # noqa: E402

PALETTE = ["#1f77b4", "#ff7f0e", "#2ca02c", "#d62728", "#9467bd", "#8c564b"]
STYLES = {"lines_three": "default", "lines_crossing": "ggplot",
          "lines_four": "seaborn-v0_8-whitegrid", "markers_lines": "bmh",
          "scatter_filled": "default", "scatter_hollow": "classic",
          "scatter_plus_cross": "seaborn-v0_8-darkgrid", "gap_lines": "default",
          "covering_six": "seaborn-v0_8-white", "bw_dashed": "grayscale", "bw_markers": "classic"}
MARKERS = {"circle": "o", "square": "s", "triangle": "^", "diamond": "D", "plus": "+",
           "cross": "x"}
DASHES = {"solid": "-", "dashed": "--", "dotted": ":"}
LEGENDS = {"upper left": "upper left", "upper right": "upper right", "lower left": "lower left",
           "lower right": "lower right"}


def plot(ax, s):
    y = np.array([np.nan if v is None else v for v in s["y"]])
    style = {"color": s["colour"], "label": s["name"]}
    if s["kind"] != "line":
        style["marker"] = MARKERS[s["marker"]]
        if s["filled"] is False:
            style["markerfacecolor"] = "none"
        # Some styles (classic) edge every symbol in black; the series is drawn in its colour.
        style["markeredgecolor"] = s["colour"]
        style["markersize"] = 7
    if s["kind"] == "markers":
        style["linestyle"] = "none"
    else:
        style["linestyle"] = DASHES[s["dash"]]
    ax.plot(s["x"], y, **style)


def area(ax, height):
    (x0, x1), (y0, y1) = ax.get_xlim(), ax.get_ylim()
    (left, bottom), (right, top) = ax.transData.transform([(x0, y0), (x1, y1)])
    return {"left": round(left - 0.5, 2), "right": round(right - 0.5, 2),
            "top": round(height - top - 0.5, 2), "bottom": round(height - bottom - 0.5, 2)}


def draw(fig_design):
    style = STYLES[fig_design["name"]]
    with plt.style.context(style):
        fig, ax = plt.subplots(figsize=(fig_design["width"] / 100, fig_design["height"] / 100),
                               dpi=100)
        for s in design.with_colours(fig_design, PALETTE)["series"]:
            plot(ax, s)
        ax.set(xlabel=fig_design["xlabel"], ylabel=fig_design["ylabel"])
        if fig_design["title"]:
            ax.set_title(fig_design["title"])
        where = fig_design["legend"]
        if where == "outside right":
            ax.legend(loc="upper left", bbox_to_anchor=(1.02, 1.0), borderaxespad=0)
        elif where != "none":
            ax.legend(loc=LEGENDS[where])
        fig.tight_layout()
        fig.canvas.draw()
        _, height = fig.canvas.get_width_height()
        fig.savefig(os.path.join(HERE, fig_design["name"] + ".png"), dpi=100)
        frame = {"style": style, "x_min": ax.get_xlim()[0], "x_max": ax.get_xlim()[1],
                 "y_min": ax.get_ylim()[0], "y_max": ax.get_ylim()[1], "area": area(ax, height)}
        plt.close(fig)
    return frame


def main():
    frames = {f["name"]: draw(f) for f in design.designs()}
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump({"palette": PALETTE, "frames": frames}, out)


if __name__ == "__main__":
    main()
