#!/usr/bin/env python3
"""Tools of the large-scan desktop job.

large_scan_chart.py chart FILE            writes the 4000 x 3000 24-bit chart, prints its picks
large_scan_chart.py find SCREEN.ppm COLOR prints X Y of the colour's blob on the screenshot
                                          (the centre of its pixels; the leftmost with --left)
"""
import math
import struct
import sys

WIDTH, HEIGHT = 4000, 3000
UPPER = (100, 100)
LOWER = (3900, 2900)
MARK = (255, 0, 255)   # a 5 x 5 block around each reference corner
CURVE = (0, 0, 255)
FRAME = (0, 0, 0)
CURVE_FROM, CURVE_TO = 2900, 3850


def curve_y(x):
    return int(round(2500 + 150 * math.sin((x - CURVE_FROM) / 120.0)))


def chart(path):
    rows = [bytearray(b"\xff" * (WIDTH * 3)) for _ in range(HEIGHT)]

    def put(x, y, rgb):
        rows[y][3 * x:3 * x + 3] = bytes((rgb[2], rgb[1], rgb[0]))

    for x in range(UPPER[0], LOWER[0] + 1):
        put(x, UPPER[1], FRAME)
        put(x, LOWER[1], FRAME)
    for y in range(UPPER[1], LOWER[1] + 1):
        put(UPPER[0], y, FRAME)
        put(LOWER[0], y, FRAME)
    for corner in (UPPER, LOWER):
        for dy in range(-2, 3):
            for dx in range(-2, 3):
                put(corner[0] + dx, corner[1] + dy, MARK)
    # Three rows thick, so that the trace finds it in every column.
    for x in range(CURVE_FROM, CURVE_TO + 1):
        for dy in (-1, 0, 1):
            put(x, curve_y(x) + dy, CURVE)

    row_bytes = WIDTH * 3  # a multiple of 4
    image = 54 + row_bytes * HEIGHT
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", image, 0, 0, 54))
        out.write(struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, row_bytes * HEIGHT,
                              2835, 2835, 0, 0))
        for row in reversed(rows):
            out.write(row)
    start = (CURVE_FROM, curve_y(CURVE_FROM))
    print("%d,%d %d,%d %d,%d" % (UPPER + LOWER + start))


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    pos += 1
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos:]


def find(path, color, leftmost):
    width, height, pixels = read_ppm(path)
    wanted = bytes(int(color[i:i + 2], 16) for i in (0, 2, 4))
    found = []
    at = pixels.find(wanted)
    while at != -1:
        if at % 3 == 0:
            found.append(((at // 3) % width, (at // 3) // width))
        at = pixels.find(wanted, at + 1)
    if not found:
        sys.exit("colour %s not on the screen" % color)
    if leftmost:
        x = min(p[0] for p in found)
        ys = [p[1] for p in found if p[0] == x]
        print(x, sorted(ys)[len(ys) // 2])
    else:
        print(sum(p[0] for p in found) // len(found), sum(p[1] for p in found) // len(found))


if __name__ == "__main__":
    if sys.argv[1] == "chart":
        chart(sys.argv[2])
    else:
        find(sys.argv[2], sys.argv[3], "--left" in sys.argv)
