"""Draws the designs with Grace's gracebat from batch files and writes the frames: the world
set here, padded around the data, and where the viewport puts it on the page."""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(HERE))
import design  # noqa: E402

# Grace's default colour map: the indices a batch file names and their colours
MAP = [(2, "#ff0000"), (4, "#0000ff"), (15, "#008b00"), (11, "#ffa500"), (8, "#9400d3"),
       (3, "#00ff00")]
PALETTE = [colour for _, colour in MAP]
INDEX = dict((colour, index) for index, colour in MAP + [(1, "#000000")])
SYMBOLS = {"circle": 1, "square": 2, "diamond": 3, "triangle": 4, "plus": 8, "cross": 9}
DASHES = {"solid": 1, "dotted": 2, "dashed": 3}
VIEW = (0.15, 0.15, 1.15, 0.85)


def world(fig):
    xs = [x for s in fig["series"] for x in s["x"]]
    ys = [y for s in fig["series"] for y in s["y"] if y is not None]
    pad_x, pad_y = 0.04 * (max(xs) - min(xs)), 0.06 * (max(ys) - min(ys))
    return (round(min(xs) - pad_x, 6), round(min(ys) - pad_y, 6),
            round(max(xs) + pad_x, 6), round(max(ys) + pad_y, 6))


def view(fig):
    aspect = fig["width"] / fig["height"]
    right = aspect - (0.45 if fig["legend"] == "outside right" else 0.1)
    return (VIEW[0], VIEW[1], round(right, 3), VIEW[3])


def legend_at(fig, v):
    """The legend box's upper left corner, in viewport units, for the design's corner."""
    rows = 0.045 * len(fig["series"]) + 0.03
    left, right = v[0] + 0.03, v[2] - 0.25
    return {"upper left": (left, v[3] - 0.03), "upper right": (right, v[3] - 0.03),
            "lower left": (left, v[1] + rows), "lower right": (right, v[1] + rows),
            "outside right": (v[2] + 0.04, v[3])}[fig["legend"]]


def runs(s):
    """The series as Grace sets: a set holds no missing value, so each run is one."""
    out, run = [], []
    for x, y in zip(s["x"], s["y"]):
        if y is None:
            out.append(run)
            run = []
        else:
            run.append((x, y))
    return [r for r in out + [run] if r]


def set_lines(k, s, first):
    colour = INDEX[s["colour"]]
    lines = [f"S{k} LINE COLOR {colour}", f"S{k} LINE LINEWIDTH 1.5",
             f"S{k} LINE LINESTYLE {DASHES[s['dash']]}",
             f'S{k} LEGEND "{s["name"] if first and s["name"] else ""}"']
    if s["kind"] == "markers":
        lines.append(f"S{k} LINE TYPE 0")
    if s["kind"] != "line":
        lines += [f"S{k} SYMBOL {SYMBOLS[s['marker']]}", f"S{k} SYMBOL COLOR {colour}",
                  f"S{k} SYMBOL SIZE 0.8", f"S{k} SYMBOL FILL COLOR {colour}",
                  f"S{k} SYMBOL FILL PATTERN {1 if s['filled'] else 0}",
                  f"S{k} SYMBOL LINEWIDTH 1.5"]
    return lines


def draw(fig, work):
    w, v = world(fig), view(fig)
    head, styles, k = [], [], 0
    for i, s in enumerate(design.with_colours(fig, PALETTE)["series"]):
        for j, run in enumerate(runs(s)):
            path = os.path.join(work, f"s{i}_{j}.dat")
            with open(path, "w", encoding="utf-8") as out:
                out.writelines(f"{x!r} {y!r}\n" for x, y in run)
            head.append(f'READ XY "{path}"')
            styles += set_lines(k, s, j == 0)
            k += 1
    lines = head + [f"PAGE SIZE {fig['width']}, {fig['height']}", "WORLD %r, %r, %r, %r" % w,
                    "VIEW %r, %r, %r, %r" % v, "XAXIS TICK MAJOR GRID OFF",
                    f'XAXIS LABEL "{fig["xlabel"]}"', f'YAXIS LABEL "{fig["ylabel"]}"']
    lines += styles
    if fig["title"]:
        lines.append(f'TITLE "{fig["title"]}"')
    if fig["legend"] == "none":
        lines.append("LEGEND OFF")
    else:
        lines += ["LEGEND ON", "LEGEND LOCTYPE VIEW", "LEGEND %r, %r" % legend_at(fig, v)]
    batch = os.path.join(work, "figure.bat")
    with open(batch, "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")
    subprocess.run(["gracebat", "-nosafe", "-batch", batch, "-pexec", 'DEVICE "PNG" DPI 72',
                    "-hardcopy", "-hdevice", "PNG", "-printfile",
                    os.path.join(HERE, fig["name"] + ".png")], check=True,
                   stdin=subprocess.DEVNULL)
    unit = min(fig["width"], fig["height"])  # the viewport runs 0..1 along the shorter side
    return {"style": "default", "x_min": w[0], "y_min": w[1], "x_max": w[2], "y_max": w[3],
            "area": {"left": round(v[0] * unit, 2), "right": round(v[2] * unit, 2),
                     "top": round(fig["height"] - v[3] * unit, 2),
                     "bottom": round(fig["height"] - v[1] * unit, 2)}}


def main():
    with tempfile.TemporaryDirectory() as work:
        frames = {f["name"]: draw(f, work) for f in design.designs()}
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        json.dump({"palette": PALETTE, "frames": frames}, out)


if __name__ == "__main__":
    main()
