#!/usr/bin/env python3
"""Writes the picture of the worked example as a 24-bit BMP: 130 x 350 white pixels with the
red curve of ten pixels, the start point (100, 200) among them. Usage: worked-example-picture.py FILE"""
import struct
import sys

WIDTH, HEIGHT = 130, 350
CURVE = [(100, 200), (105, 197), (105, 198), (105, 199), (110, 194), (110, 195), (110, 196),
         (115, 180), (120, 177), (120, 178)]

row_size = (WIDTH * 3 + 3) // 4 * 4
pixels = bytearray(b"\xff" * (row_size * HEIGHT))
for x, y in CURVE:
    at = (HEIGHT - 1 - y) * row_size + x * 3  # bottom-up rows, blue, green, red
    pixels[at:at + 3] = b"\x00\x00\xff"
header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
with open(sys.argv[1], "wb") as out:
    out.write(header + info + pixels)
