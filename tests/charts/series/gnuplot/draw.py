"""Draws the designs with gnuplot's pngcairo and png terminals and writes the frames: the
limits and frame gnuplot prints after plotting (GPVAL_...)."""
import importlib.util
import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(HERE))
import design  # noqa: E402

# The frame's pixels from gnuplot's numbers, as the other programs' gnuplot charts get them.
_spec = importlib.util.spec_from_file_location(
    "others_gnuplot", os.path.join(HERE, "..", "..", "others", "gnuplot_terminals", "draw.py"))
others = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(others)

# gnuplot's default colours of linetypes 1 to 6
PALETTE = ["#9400d3", "#009e73", "#56b4e9", "#e69f00", "#f0e442", "#0072b2"]
TERMINALS = {"lines_four": "png", "scatter_hollow": "png"}
FILLED = {"circle": 7, "square": 5, "triangle": 9, "diamond": 13}
HOLLOW = {"circle": 6, "square": 4, "triangle": 8, "diamond": 12, "plus": 1, "cross": 2}
DASHES = {"solid": 1, "dashed": 2, "dotted": 3}
KEYS = {"upper left": "set key top left opaque", "upper right": "set key top right opaque",
        "lower left": "set key bottom left opaque", "lower right": "set key bottom right opaque",
        "outside right": "set key outside right top", "none": "unset key"}


def data_block(i, s):
    """The series' points; a blank line where a value is missing breaks its line."""
    lines = [f"$s{i} << EOD"]
    for x, y in zip(s["x"], s["y"]):
        lines.append("" if y is None else f"{x!r} {y!r}")
    lines.append("EOD")
    return lines


def plot_clause(i, s):
    style = {"line": "lines", "markers": "points", "line+markers": "linespoints"}[s["kind"]]
    clause = f'$s{i} with {style} lc rgb "{s["colour"]}" lw 1.5 dt {DASHES[s["dash"]]}'
    if s["marker"]:
        table = FILLED if s["filled"] else HOLLOW
        clause += f" pt {table[s['marker']]} ps 1.2"
    title = f'title "{s["name"]}"' if s["name"] else "notitle"
    return f"{clause} {title}"


def draw(fig):
    terminal = TERMINALS.get(fig["name"], "pngcairo")
    file = fig["name"] + ".png"
    lines = [f"set terminal {terminal} size {fig['width']},{fig['height']}",
             f"set output '{file}'", KEYS[fig["legend"]],
             "set offsets graph 0.02, graph 0.02, graph 0.05, graph 0.05",
             f'set xlabel "{fig["xlabel"]}"', f'set ylabel "{fig["ylabel"]}"']
    if fig["title"]:
        lines.append(f'set title "{fig["title"]}"')
    series = design.with_colours(fig, PALETTE)["series"]
    for i, s in enumerate(series, 1):
        lines += data_block(i, s)
    lines.append("plot " + ", ".join(plot_clause(i, s) for i, s in enumerate(series, 1)))
    lines += ["set output", "set print '-'",
              "print GPVAL_X_MIN, GPVAL_X_MAX, GPVAL_Y_MIN, GPVAL_Y_MAX, "
              "GPVAL_TERM_XMIN, GPVAL_TERM_XMAX, GPVAL_TERM_YMIN, GPVAL_TERM_YMAX"]
    printed = subprocess.run(["gnuplot"], input="\n".join(lines) + "\n", capture_output=True,
                             text=True, cwd=HERE, check=True).stdout
    x0, x1, y0, y1, tx0, tx1, ty0, ty1 = (float(v) for v in printed.split())
    return {"style": terminal, "x_min": x0, "x_max": x1, "y_min": y0, "y_max": y1,
            "area": others.area(terminal, fig["height"], 1, tx0, tx1, ty0, ty1)}


def main():
    frames = {f["name"]: draw(f) for f in design.designs()}
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump({"palette": PALETTE, "frames": frames}, out)


if __name__ == "__main__":
    main()
