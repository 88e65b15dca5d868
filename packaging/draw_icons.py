#!/usr/bin/env python3
"""Draws the hicolor theme icons from the program icon resources/trazel.ico.

Each size is the icon's one picture scaled with nearest neighbour, so the pixels stay crisp,
written as an RGBA PNG to icons/hicolor/<size>x<size>/apps/trazel.png in this folder.

Plain Python 3; run it again after changing the program icon and commit the files.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM_ICON = os.path.join(HERE, "..", "resources", "trazel.ico")

# The sizes of the hicolor theme up to 256, plus 20: the program icon's own size.
SIZES = [16, 20, 22, 24, 32, 48, 64, 128, 256]


def row_stride(width, bits):
    """Bytes per bitmap row: rows are padded to whole 32-bit words."""
    return (width * bits + 31) // 32 * 4


def bit_field(data, offset, index, bits):
    """The index-th field of `bits` bits in a row starting at offset, most significant first."""
    position = index * bits
    byte = data[offset + position // 8]
    shift = 8 - bits - position % 8
    return (byte >> shift) & ((1 << bits) - 1)


def read_icon(path):
    """The first picture of an .ico with a palette: (width, height, rows of RGBA tuples, top first)."""
    with open(path, "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count < 1:
        sys.exit(f"{path}: not an icon file")
    image_offset = struct.unpack_from("<I", data, 6 + 12)[0]
    header_size, width, double_height, _, bits = struct.unpack_from("<IiiHH", data, image_offset)
    height = double_height // 2
    if bits not in (1, 4, 8):
        sys.exit(f"{path}: {bits} bits per pixel; only palette icons are read")
    colours_used = struct.unpack_from("<I", data, image_offset + 32)[0] or (1 << bits)

    palette_offset = image_offset + header_size
    palette = []
    for i in range(colours_used):
        blue, green, red = data[palette_offset + 4 * i:palette_offset + 4 * i + 3]
        palette.append((red, green, blue))
    colour_offset = palette_offset + 4 * colours_used
    mask_offset = colour_offset + row_stride(width, bits) * height

    rows = []
    for y in range(height):
        stored_row = height - 1 - y  # bitmap rows are stored bottom first
        colour_row = colour_offset + stored_row * row_stride(width, bits)
        mask_row = mask_offset + stored_row * row_stride(width, 1)
        row = []
        for x in range(width):
            red, green, blue = palette[bit_field(data, colour_row, x, bits)]
            transparent = bit_field(data, mask_row, x, 1)
            row.append((red, green, blue, 0 if transparent else 255))
        rows.append(row)
    return width, height, rows


def scale_nearest(rows, size):
    """rows scaled to size x size, each target pixel taking the source pixel under its centre."""
    height, width = len(rows), len(rows[0])
    return [
        [rows[(2 * y + 1) * height // (2 * size)][(2 * x + 1) * width // (2 * size)]
         for x in range(size)]
        for y in range(size)
    ]


def png_bytes(rows):
    """An 8-bit RGBA PNG of rows."""
    def chunk(kind, payload):
        body = kind + payload
        return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))

    height, width = len(rows), len(rows[0])
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    scanlines = b"".join(b"\0" + bytes(channel for pixel in row for channel in pixel)
                         for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(scanlines, 9)) + chunk(b"IEND", b""))


def main():
    _, _, rows = read_icon(PROGRAM_ICON)
    for size in SIZES:
        folder = os.path.join(HERE, "icons", "hicolor", f"{size}x{size}", "apps")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "trazel.png"), "wb") as f:
            f.write(png_bytes(scale_nearest(rows, size)))


if __name__ == "__main__":
    main()
