#!/usr/bin/env python3
"""Draws the sample charts as 24-bit BMP files, with nothing but the standard library.

Every chart has the same plot frame: its top-left corner pixel (50, 30) is the upper reference,
its bottom-right corner pixel (370, 270) the lower reference. A pixel's centre stands for the
value there, so the reference pixels themselves stand for the frame's values (X0, Y0 + dY) and
(X0 + dX, Y0). Run from anywhere: python3 samples/draw_samples.py [OUTPUT_FOLDER]
"""

import math
import os
import struct
import sys

WIDTH, HEIGHT = 400, 300
LEFT, TOP, RIGHT, BOTTOM = 50, 30, 370, 270
START_COLUMN = LEFT + 8

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GRID = (205, 205, 205)

# 3 x 5 digits, one string of rows per digit.
DIGITS = {
    "0": ("111", "101", "101", "101", "111"),
    "1": ("010", "110", "010", "010", "111"),
    "2": ("111", "001", "111", "100", "111"),
    "3": ("111", "001", "111", "001", "111"),
    "4": ("101", "101", "111", "001", "001"),
    "5": ("111", "100", "111", "001", "111"),
    "6": ("111", "100", "111", "101", "111"),
    "7": ("111", "001", "010", "010", "010"),
    "8": ("111", "101", "111", "101", "111"),
    "9": ("111", "101", "111", "001", "111"),
}
DIGIT_SCALE = 2


class Chart:
    """A white picture with the plot frame of values x0..x0+dx by y0..y0+dy."""

    def __init__(self, x0, dx, y0, dy):
        self.x0, self.dx, self.y0, self.dy = x0, dx, y0, dy
        self.pixels = [[WHITE] * WIDTH for _ in range(HEIGHT)]

    def set(self, x, y, color):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.pixels[y][x] = color

    # Positions in pixel units, continuous: pixel (c, r) covers [c, c + 1) x [r, r + 1).
    def u(self, x):
        return LEFT + 0.5 + (x - self.x0) / self.dx * (RIGHT - LEFT)

    def v(self, y):
        return BOTTOM + 0.5 - (y - self.y0) / self.dy * (BOTTOM - TOP)

    def draw_text(self, text, left, top):
        for index, digit in enumerate(text):
            for row, bits in enumerate(DIGITS[digit]):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        for dy in range(DIGIT_SCALE):
                            for dx in range(DIGIT_SCALE):
                                x = left + (index * 4 + column) * DIGIT_SCALE + dx
                                self.set(x, top + row * DIGIT_SCALE + dy, BLACK)

    def text_width(self, text):
        return (len(text) * 4 - 1) * DIGIT_SCALE

    def draw_grid(self, x_step, y_step):
        """Grid lines and their values at every step, then the black frame over them."""
        steps = round(self.dx / x_step)
        for i in range(steps + 1):
            value = self.x0 + i * x_step
            column = int(self.u(value))
            for row in range(TOP, BOTTOM + 1):
                self.set(column, row, GRID)
            label = f"{value:g}"
            self.draw_text(label, column - self.text_width(label) // 2, BOTTOM + 6)
        steps = round(self.dy / y_step)
        for i in range(steps + 1):
            value = self.y0 + i * y_step
            row = int(self.v(value))
            for column in range(LEFT, RIGHT + 1):
                self.set(column, row, GRID)
            label = f"{value:g}"
            self.draw_text(label, LEFT - 6 - self.text_width(label), row - 5)
        for column in range(LEFT, RIGHT + 1):
            self.set(column, TOP, BLACK)
            self.set(column, BOTTOM, BLACK)
        for row in range(TOP, BOTTOM + 1):
            self.set(LEFT, row, BLACK)
            self.set(RIGHT, row, BLACK)

    def polyline(self, function):
        """The curve over the whole frame width, a vertex every quarter pixel."""
        count = (RIGHT - LEFT) * 4
        points = []
        for i in range(count + 1):
            x = self.x0 + self.dx * i / count
            points.append((self.u(x), self.v(function(x))))
        return points

    def distances(self, segments, reach):
        """For every pixel within reach of the segments, the distance of its centre to them."""
        nearest = {}
        for (ax, ay), (bx, by) in segments:
            for row in range(math.floor(min(ay, by) - reach), math.ceil(max(ay, by) + reach) + 1):
                for column in range(math.floor(min(ax, bx) - reach),
                                    math.ceil(max(ax, bx) + reach) + 1):
                    d = segment_distance(column + 0.5, row + 0.5, ax, ay, bx, by)
                    if d < nearest.get((column, row), math.inf):
                        nearest[(column, row)] = d
        return nearest

    def draw_curve(self, function, color, half_width, dash=None):
        """A solid line: every pixel whose centre lies within half_width of the curve.
        dash is (on, off) in pixels along the curve."""
        points = self.polyline(function)
        segments = []
        length = 0.0
        for a, b in zip(points, points[1:]):
            if dash is None or length % (dash[0] + dash[1]) < dash[0]:
                segments.append((a, b))
            length += math.dist(a, b)
        for (column, row), d in self.distances(segments, half_width + 1).items():
            if d <= half_width:
                self.set(column, row, color)

    def draw_smooth_curve(self, function, color, half_width):
        """An anti-aliased line: the colour covers a pixel by how near its centre lies."""
        points = self.polyline(function)
        segments = list(zip(points, points[1:]))
        for (column, row), d in self.distances(segments, half_width + 1).items():
            coverage = min(max(half_width + 0.5 - d, 0.0), 1.0)
            if coverage > 0 and 0 <= column < WIDTH and 0 <= row < HEIGHT:
                under = self.pixels[row][column]
                self.set(column, row, tuple(round(c * coverage + u * (1 - coverage))
                                            for c, u in zip(color, under)))

    def x_of_column(self, column):
        return self.x0 + (column - LEFT) / (RIGHT - LEFT) * self.dx

    def start_point(self, function):
        """The pixel of the start column whose centre lies nearest to the curve."""
        centre = self.v(function(self.x_of_column(START_COLUMN)))
        return START_COLUMN, math.floor(centre)

    def save(self, path):
        row_size = (WIDTH * 3 + 3) // 4 * 4
        data = bytearray()
        for row in reversed(self.pixels):
            line = bytearray()
            for red, green, blue in row:
                line += bytes((blue, green, red))
            data += line + bytes(row_size - len(line))
        header = b"BM" + struct.pack("<IHHI", 54 + len(data), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 3780, 3780, 0, 0)
        with open(path, "wb") as file:
            file.write(header + info + data)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length_squared = dx * dx + dy * dy
    t = 0.0 if length_squared == 0 else ((px - ax) * dx + (py - ay) * dy) / length_squared
    t = min(max(t, 0.0), 1.0)
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


# The functions plotted; samples/README.md and the tool's accuracy test state the same.
def smooth(x):
    return 4 + 2.5 * math.sin(0.6 * x)


def rising(x):
    return 1 + x * x / 2


def falling(x):
    return 9 - 2 * x


def decay(x):
    return 2 + 6 * math.exp(-x / 4)


def wave(x):
    return 5 + 3 * math.cos(0.6 * x)


def solid_start(chart, function, color):
    """The start point of a solid curve, which must have the curve's colour."""
    x, y = chart.start_point(function)
    assert chart.pixels[y][x] == color, f"start point {x},{y} misses the curve"
    return x, y


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    clicks = []

    chart = Chart(0, 10, 0, 8)
    chart.draw_grid(1, 1)
    blue = (20, 60, 200)
    chart.draw_curve(smooth, blue, 1.0)
    chart.save(os.path.join(folder, "smooth_curve.bmp"))
    clicks.append(("smooth_curve.bmp", solid_start(chart, smooth, blue)))

    chart = Chart(0, 4, 0, 10)
    chart.draw_grid(1, 1)
    red, blue = (210, 30, 30), (30, 30, 210)
    chart.draw_curve(rising, red, 1.0)
    chart.draw_curve(falling, blue, 1.0)
    chart.save(os.path.join(folder, "crossing_curves.bmp"))
    clicks.append(("crossing_curves.bmp (red)", solid_start(chart, rising, red)))
    clicks.append(("crossing_curves.bmp (blue)", solid_start(chart, falling, blue)))

    chart = Chart(0, 10, 0, 10)
    chart.draw_grid(1, 1)
    purple = (140, 20, 140)
    chart.draw_curve(decay, purple, 1.0, dash=(16, 10))
    chart.save(os.path.join(folder, "dashed_curve.bmp"))
    clicks.append(("dashed_curve.bmp", solid_start(chart, decay, purple)))

    chart = Chart(0, 10, 0, 10)
    chart.draw_grid(1, 1)
    green = (0, 110, 40)
    chart.draw_smooth_curve(wave, green, 0.6)
    chart.save(os.path.join(folder, "antialiased_curve.bmp"))
    clicks.append(("antialiased_curve.bmp", chart.start_point(wave)))

    print(f"upper reference {LEFT},{TOP}, lower reference {RIGHT},{BOTTOM}")
    for name, (x, y) in clicks:
        print(f"{name}: start point {x},{y}")


if __name__ == "__main__":
    main()
