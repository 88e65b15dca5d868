#!/usr/bin/env python3
"""Draws the program's three pictures into this folder.

    trazel.ico      program icon: 20 x 20, 4 bits per pixel, the 16-colour palette
    eyedropper.bmp  the eyedropper button: 20 x 20, 24-bit Windows bitmap
    credits.jpg     the credits picture: 108 x 128 baseline JPEG (encoded by
                    ImageMagick's `convert`)

Plain Python 3; run it again after changing a drawing and commit the files.
"""

import math
import os
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# The standard 16-colour palette of Windows, in its order.
PALETTE_16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, BLUE, RED, YELLOW = 4, 12, 9, 11


# --- program icon ---------------------------------------------------------

def zigzag(x, top, bottom, run=5):
    """Height of a zig-zag line at x: from top down to bottom and back every 2 * run pixels."""
    phase = x % (2 * run)
    climb = phase if phase <= run else 2 * run - phase
    return top + (bottom - top) * climb / run


def draw_icon(size=20):
    """Palette indices, rows top first: a yellow and a red zig-zag band on blue."""
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = x + 0.5, y + 0.5
            if x in (0, size - 1) or y in (0, size - 1):
                row.append(NAVY)
            elif abs(cy - zigzag(cx, 3.0, 8.0)) <= 1.8:
                row.append(YELLOW)
            elif abs(cy - zigzag(cx, 11.0, 16.0)) <= 1.8:
                row.append(RED)
            else:
                row.append(BLUE)
        rows.append(row)
    return rows


def ico_bytes(rows):
    """One 4-bit image in an .ico: the colour bits, then the AND mask (all opaque)."""
    height, width = len(rows), len(rows[0])
    colour_stride = ((width * 4 + 31) // 32) * 4
    mask_stride = ((width + 31) // 32) * 4
    colours = b""
    for row in reversed(rows):  # a DIB stores its rows bottom first
        packed = bytes((row[x] << 4) | (row[x + 1] if x + 1 < width else 0)
                       for x in range(0, width, 2))
        colours += packed.ljust(colour_stride, b"\0")
    mask = bytes(mask_stride * height)
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE_16)
    # The header's height counts the colour bits and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 4, 0,
                         len(colours) + len(mask), 0, 0, 16, 0)
    image = header + palette + colours + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width, height, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


# --- eyedropper -----------------------------------------------------------

GROUND = (236, 233, 216)
BLACK, GREY, WHITE, CYAN = (0, 0, 0), (128, 128, 128), (255, 255, 255), (0, 255, 255)


def eyedropper_colour(x, y):
    """The dropper lies on the diagonal x + y = 18, tip at the lower left.

    Across the diagonal runs v = x + y, along it u = x - y.
    """
    u, v = x - y, x + y
    across = v - 18
    # Rubber bulb at the upper right.
    if 6 <= u <= 16 and abs(across) <= 3 and not (u >= 15 and abs(across) >= 2):
        if u >= 8 and across == -2 and u <= 12:
            return GREY  # its highlight
        return BLACK
    # Collar between bulb and glass.
    if 4 <= u <= 5 and abs(across) <= 3:
        return GREY if across == 0 else BLACK
    # Glass tube with its liquid, outlined in black.
    if -11 <= u <= 3 and abs(across) <= 2:
        if abs(across) == 2:
            return BLACK
        if u <= -5 and across >= 0:
            return CYAN
        return GREY if across == 1 else WHITE
    # Tapered tip.
    if -13 <= u <= -12 and abs(across) <= 1:
        return BLACK if across else CYAN
    # The drop below the tip.
    if (x, y) in {(2, 17), (1, 18), (2, 18), (3, 18), (1, 19), (2, 19), (3, 19)}:
        return CYAN
    return GROUND


def bmp24_bytes(width, height, colour_at):
    stride = ((width * 3 + 3) // 4) * 4
    pixels = b""
    for y in reversed(range(height)):
        row = b"".join(bytes((b, g, r)) for r, g, b in (colour_at(x, y) for x in range(width)))
        pixels += row.ljust(stride, b"\0")
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + info + pixels


# --- credits picture ------------------------------------------------------

CREDITS_WIDTH, CREDITS_HEIGHT = 108, 128
PLOT_LEFT, PLOT_RIGHT, PLOT_TOP, PLOT_BOTTOM = 16.0, 100.0, 12.0, 104.0


def curve_y(x):
    """A damped wave rising across the plot, in picture coordinates."""
    t = (x - PLOT_LEFT) / (PLOT_RIGHT - PLOT_LEFT)
    value = 0.15 + 0.7 * t + 0.22 * math.exp(-2.2 * t) * math.sin(11.0 * t)
    return PLOT_BOTTOM - value * (PLOT_BOTTOM - PLOT_TOP)


def curve_slope(x):
    return (curve_y(x + 0.01) - curve_y(x - 0.01)) / 0.02


MARKERS = [(x, curve_y(x)) for x in range(int(PLOT_LEFT) + 5, int(PLOT_RIGHT), 10)]
REFERENCES = [(PLOT_LEFT, PLOT_TOP), (PLOT_RIGHT, PLOT_BOTTOM)]


def blend(under, over, amount):
    return tuple(u + (o - u) * amount for u, o in zip(under, over))


def credits_colour(x, y):
    """The colour of the scene at one point (not a pixel: it is sampled finely)."""
    # Sky-blue ground fading to white, the plot panel white.
    fade = y / CREDITS_HEIGHT
    colour = blend((196, 222, 246), (250, 250, 255), fade)
    inside = PLOT_LEFT <= x <= PLOT_RIGHT and PLOT_TOP <= y <= PLOT_BOTTOM
    if inside:
        colour = (255, 255, 255)
        if (x - PLOT_LEFT) % 14 < 0.6 or (PLOT_BOTTOM - y) % 14 < 0.6:
            colour = (205, 215, 230)
    # Axes with ticks.
    on_axis = (abs(x - PLOT_LEFT) < 0.8 and PLOT_TOP - 4 <= y <= PLOT_BOTTOM + 3) or \
              (abs(y - PLOT_BOTTOM) < 0.8 and PLOT_LEFT - 3 <= x <= PLOT_RIGHT + 4)
    tick_x = (PLOT_LEFT - 3 <= x <= PLOT_LEFT and PLOT_TOP <= y <= PLOT_BOTTOM
              and (PLOT_BOTTOM - y) % 14 < 0.8)
    tick_y = (PLOT_BOTTOM <= y <= PLOT_BOTTOM + 3 and PLOT_LEFT <= x <= PLOT_RIGHT
              and (x - PLOT_LEFT) % 14 < 0.8)
    if on_axis or tick_x or tick_y:
        colour = (40, 50, 70)
    # The curve, about two pixels thick.
    if PLOT_LEFT <= x <= PLOT_RIGHT:
        across = abs(y - curve_y(x)) / math.sqrt(1.0 + curve_slope(x) ** 2)
        if across < 1.1:
            colour = (20, 60, 200)
    # Yellow markers with a black outline, as the trace leaves them.
    for mx, my in MARKERS:
        r = math.hypot(x - mx, y - my)
        if r < 3.6:
            colour = (255, 220, 0) if r < 2.7 else (0, 0, 0)
    # The two reference marks: red crosses at the corners of the frame.
    for rx, ry in REFERENCES:
        if (abs(x - rx) < 0.7 and abs(y - ry) < 5) or (abs(y - ry) < 0.7 and abs(x - rx) < 5):
            colour = (220, 20, 30)
    # A band of the program's colours along the bottom.
    if y >= 116:
        colour = (255, 220, 0) if int(x // 12) % 2 else (220, 20, 30)
        if y < 117.2:
            colour = (40, 50, 70)
    return colour


def draw_credits(samples=4):
    """RGB rows top first, each pixel the mean of samples x samples points."""
    rows = []
    offsets = [(i + 0.5) / samples for i in range(samples)]
    for y in range(CREDITS_HEIGHT):
        row = []
        for x in range(CREDITS_WIDTH):
            total = [0.0, 0.0, 0.0]
            for oy in offsets:
                for ox in offsets:
                    for i, c in enumerate(credits_colour(x + ox, y + oy)):
                        total[i] += c
            row.append(tuple(round(t / samples ** 2) for t in total))
        rows.append(row)
    return rows


def write_baseline_jpeg(path, rows):
    height, width = len(rows), len(rows[0])
    ppm = b"P6 %d %d 255\n" % (width, height) + bytes(c for row in rows for p in row for c in p)
    subprocess.run(["convert", "ppm:-", "-strip", "-interlace", "none", "-quality", "92",
                    "-sampling-factor", "2x2", "jpg:" + path], input=ppm, check=True)
    with open(path, "rb") as f:
        data = f.read()
    if b"\xff\xc0" not in data or b"\xff\xc2" in data:
        sys.exit("convert did not write a baseline JPEG")


def main():
    with open(os.path.join(HERE, "trazel.ico"), "wb") as f:
        f.write(ico_bytes(draw_icon()))
    with open(os.path.join(HERE, "eyedropper.bmp"), "wb") as f:
        f.write(bmp24_bytes(20, 20, eyedropper_colour))
    write_baseline_jpeg(os.path.join(HERE, "credits.jpg"), draw_credits())


if __name__ == "__main__":
    main()
