#!/usr/bin/python3
"""Makes the scanned copies of a third of the charts that other programs drew.

Each copy is what a printed figure looks like after a scanner: turned by half a degree to four
either way, some sheared slightly as well, blurred, saved as a JPEG, some printed in grey. Every
producer's folder here gets its copies and a truth.json whose charts are the source charts' with
the picture's new name and size, no pixel area (the turned area is no box), and what was done to
it. Its output is the same every time; it needs ImageMagick's convert.
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OTHERS = os.path.join(os.path.dirname(HERE), "others")

# Each copy's turn, clockwise in degrees, and shear of its columns, taken in turn.
TURNS = (0.5, -1.2, 2.0, -3.1, 4.0, -0.7, 1.6, -2.4, 3.5, -4.0, 0.9, -1.8)
SHEARS = (0.0, 0.6, 0.0, -0.8, 0.0, 1.0)
QUALITIES = (60, 70, 80, 90, 75, 65, 85)
# Every GREY_EVERY-th copy is printed in grey.
GREY_EVERY = 4
# A third of each producer's charts.
EVERY = 3


def grey_of(colour):
    """The grey that ImageMagick prints a colour #rrggbb in."""
    run = subprocess.run(["convert", "xc:" + colour, "-colorspace", "gray", "-depth", "8",
                          "txt:-"], capture_output=True, text=True, check=True)
    level = run.stdout.splitlines()[1].split("#")[1][:2]
    return "#" + level.lower() * 3


def picture_size(path):
    run = subprocess.run(["identify", "-format", "%w %h", path], capture_output=True, text=True,
                         check=True)
    width, height = run.stdout.split()
    return int(width), int(height)


def scan(source, target, turn, shear, quality, grey):
    command = ["convert", source, "-background", "white", "-shear", f"{shear}x0",
               "-rotate", str(turn), "-blur", "0x0.6"]
    if grey:
        command += ["-colorspace", "gray"]
    subprocess.run(command + ["-strip", "-quality", str(quality), target], check=True)


def scan_producer(name, count):
    """Scans a third of one producer's charts; `count` numbers the copies over all producers."""
    with open(os.path.join(OTHERS, name, "truth.json"), encoding="utf-8") as file:
        truth = json.load(file)
    folder = os.path.join(HERE, name)
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        if old.endswith(".jpg"):
            os.remove(os.path.join(folder, old))
    sources = [chart for chart in truth["charts"] if chart["jpeg_of"] is None]
    charts = []
    for chart in sources[::EVERY]:
        turn, shear = TURNS[count % len(TURNS)], SHEARS[count % len(SHEARS)]
        quality, grey = QUALITIES[count % len(QUALITIES)], count % GREY_EVERY == GREY_EVERY - 1
        count += 1
        file = os.path.splitext(chart["file"])[0] + "_scan.jpg"
        scan(os.path.join(OTHERS, name, chart["file"]), os.path.join(folder, file), turn, shear,
             quality, grey)
        copy = dict(chart, file=file, area=None, jpeg_of=None)
        copy["width"], copy["height"] = picture_size(os.path.join(folder, file))
        copy["scan"] = {"of": f"../../others/{name}/{chart['file']}", "turn_degrees": turn,
                        "shear_degrees": shear, "blur_sigma": 0.6, "quality": quality,
                        "grey": grey}
        if grey:
            copy["series"] = [dict(s, colour=grey_of(s["colour"])) for s in chart["series"]]
        charts.append(copy)
    scanned = {"producer": truth["producer"], "program": truth["program"] + ", scanned",
               "charts": charts}
    with open(os.path.join(folder, "truth.json"), "w", encoding="utf-8") as file:
        json.dump(scanned, file)
        file.write("\n")
    return count


def main():
    count = 0
    for name in sorted(os.listdir(OTHERS)):
        if os.path.isfile(os.path.join(OTHERS, name, "truth.json")):
            count = scan_producer(name, count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
