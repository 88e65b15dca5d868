#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

The seeds are small hand-made cases, one per header kind, depth, compression or rule worth
reaching; the fuzzer grows the rest. JPEG, GIF, TIFF, WebP and icon seeds come from
ImageMagick's convert.
Run it from anywhere: python3 fuzz/make-seeds.py
"""

import pathlib
import struct
import subprocess

CORPUS = pathlib.Path(__file__).resolve().parent / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


# --- Windows bitmaps -------------------------------------------------------------------------

def bmp_file(header, palette, pixels):
    offset = 14 + len(header) + len(palette)
    size = offset + len(pixels)
    return b"BM" + struct.pack("<IHHI", size, 0, 0, offset) + header + palette + pixels


def info_header(width, height, bits, compression=0, colors=0, size=40, extra=b""):
    header = struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0,
                         2835, 2835, colors, 0)
    return (header + extra).ljust(size, b"\0")


def rows(row_bytes, count):
    padded = row_bytes.ljust((len(row_bytes) + 3) // 4 * 4, b"\0")
    return padded * count


def quad_palette(*colors):
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colors)


BLACK_WHITE = quad_palette((0, 0, 0), (255, 255, 255))
FOUR = quad_palette((0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255))


def bmp_seeds():
    core = struct.pack("<IHHHH", 12, 2, 2, 1, 24)
    yield "core-24.bmp", bmp_file(core, b"", rows(bytes(range(6)), 2))
    core1 = struct.pack("<IHHHH", 12, 3, 2, 1, 1)
    yield "core-pal1.bmp", bmp_file(core1, b"\0\0\0\xff\xff\xff", rows(b"\xa0", 2))
    yield "pal1.bmp", bmp_file(info_header(3, 2, 1, colors=2), BLACK_WHITE, rows(b"\xa0", 2))
    yield "pal4.bmp", bmp_file(info_header(3, 2, 4, colors=4), FOUR, rows(b"\x01\x20", 2))
    yield "pal8.bmp", bmp_file(info_header(3, 2, 8, colors=4), FOUR, rows(b"\x00\x01\x03", 2))
    yield "pal8-index-past-palette.bmp", bmp_file(info_header(2, 2, 8, colors=2), BLACK_WHITE,
                                                  rows(b"\x01\xc8", 2))
    yield "rgb16-555.bmp", bmp_file(info_header(2, 2, 16), b"", rows(b"\x1f\x00\xe0\x7f", 2))
    masks565 = struct.pack("<III", 0xF800, 0x07E0, 0x001F)
    yield "rgb16-565-bitfields.bmp", bmp_file(info_header(2, 2, 16, compression=3) + masks565,
                                              b"", rows(b"\x1f\x00\xe0\x07", 2))
    yield "rgb24.bmp", bmp_file(info_header(2, 2, 24), b"", rows(bytes(range(6)), 2))
    yield "rgb24-topdown.bmp", bmp_file(info_header(2, -2, 24), b"", rows(bytes(range(6)), 2))
    yield "rgb32.bmp", bmp_file(info_header(2, 2, 32), b"", rows(bytes(range(8)), 2))
    masks32 = struct.pack("<IIII", 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000)
    v4 = info_header(2, 2, 32, compression=3, size=108, extra=masks32 + b"BGRs")
    yield "v4-rgb32-bitfields.bmp", bmp_file(v4, b"", rows(bytes(range(8)), 2))
    v5 = info_header(2, 2, 24, size=124, extra=masks32 + b"BGRs")
    yield "v5-rgb24.bmp", bmp_file(v5, b"", rows(bytes(range(6)), 2))
    os2v2 = info_header(3, 2, 8, colors=4, size=64)
    yield "os2v2-pal8.bmp", bmp_file(os2v2, FOUR, rows(b"\x00\x01\x02", 2))
    # Runs, an absolute run, a move, an end of line, a run past the row and the end mark.
    rle8 = b"\x02\x01\x00\x00\x00\x03\x00\x01\x02\x00\x00\x02\x01\x00\x00\x00\x07\x03\x00\x01"
    yield "rle8.bmp", bmp_file(info_header(4, 3, 8, compression=1, colors=4), FOUR, rle8)
    rle4 = b"\x03\x12\x00\x00\x00\x04\x12\x30\x00\x02\x01\x00\x00\x01"
    yield "rle4.bmp", bmp_file(info_header(4, 3, 4, compression=2, colors=4), FOUR, rle4)
    yield "empty.bmp", b""
    yield "short-header.bmp", b"BM" + b"\0" * 10
    yield "zero-width.bmp", bmp_file(info_header(0, 2, 24), b"", b"")


# --- JPEG and icons through ImageMagick ------------------------------------------------------

def convert(*arguments):
    return subprocess.run(["convert", *arguments], check=True, capture_output=True).stdout


def jpeg_seeds():
    yield "rgb-4x4.jpg", convert("-size", "4x4", "gradient:red-blue", "-strip", "-quality", "50",
                                 "jpg:-")
    yield "grey-8x8.jpg", convert("-size", "8x8", "gradient:", "-strip", "-colorspace", "Gray",
                                  "-quality", "50", "jpg:-")
    yield "progressive-8x8.jpg", convert("-size", "8x8", "gradient:green-yellow", "-strip",
                                         "-interlace", "JPEG", "-quality", "50", "jpg:-")
    yield "cmyk-4x4.jpg", convert("-size", "4x4", "gradient:cyan-magenta", "-strip",
                                  "-colorspace", "CMYK", "-quality", "50", "jpg:-")
    yield "restarts-16x16.jpg", convert("-size", "16x16", "plasma:fractal", "-seed", "1",
                                        "-strip", "-define", "jpeg:restart-interval=1",
                                        "-sampling-factor", "2x2", "-quality", "30", "jpg:-")


def gif_seeds():
    yield "pal-4x4.gif", convert("-size", "4x4", "gradient:red-blue", "-colors", "4", "gif:-")
    yield "interlaced-8x8.gif", convert("-size", "8x8", "gradient:", "-colors", "8", "-interlace",
                                        "GIF", "gif:-")
    yield "transparent-4x4.gif", convert("-size", "4x4", "xc:none", "-fill", "red", "-draw",
                                         "point 1,1", "gif:-")
    yield "two-frames.gif", convert("-size", "4x4", "xc:red", "xc:blue", "gif:-")


def tiff_seeds():
    yield "rgb-lzw.tif", convert("-size", "4x4", "gradient:red-blue", "-compress", "LZW", "tif:-")
    yield "grey16.tif", convert("-size", "4x4", "gradient:", "-colorspace", "Gray", "-depth", "16",
                                "-compress", "None", "tif:-")
    yield "fax4.tif", convert("-size", "16x4", "pattern:checkerboard", "-monochrome", "-compress",
                              "Group4", "tif:-")
    yield "fax3.tif", convert("-size", "16x4", "pattern:checkerboard", "-monochrome", "-compress",
                              "Fax", "tif:-")
    yield "palette.tif", convert("-size", "4x4", "gradient:red-blue", "-colors", "4", "-type",
                                 "Palette", "tif:-")
    yield "alpha-zip.tif", convert("-size", "4x4", "gradient:red-none", "-compress", "Zip",
                                   "tif:-")


def webp_seeds():
    yield "lossy-8x8.webp", convert("-size", "8x8", "gradient:red-blue", "-quality", "50",
                                    "webp:-")
    yield "lossless-alpha-4x4.webp", convert("-size", "4x4", "gradient:red-none", "-define",
                                             "webp:lossless=true", "webp:-")
    yield "lossy-alpha-4x4.webp", convert("-size", "4x4", "gradient:red-none", "-quality", "50",
                                          "webp:-")


def icon():
    return convert("-size", "8x8", "xc:red", "ico:-")


# --- Metafiles, by hand: a header, one rectangle, the end ------------------------------------

def emf():
    rectangle = struct.pack("<II4i", 43, 24, 1, 1, 30, 20)
    end = struct.pack("<IIIII", 14, 20, 0, 16, 20)
    total = 88 + len(rectangle) + len(end)
    header = struct.pack("<II4i4iIIIIHHIII2i2i", 1, 88, 0, 0, 31, 21, 0, 0, 800, 600,
                         0x464D4520, 0x10000, total, 3, 1, 0, 0, 0, 0, 1024, 768, 320, 240)
    return header + rectangle + end


def wmf():
    placeable = struct.pack("<IHhhhhHI", 0x9AC6CDD7, 0, 0, 0, 320, 240, 1440, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    placeable += struct.pack("<H", checksum)
    rectangle = struct.pack("<IH4h", 7, 0x041B, 200, 300, 10, 10)
    end = struct.pack("<IH", 3, 0)
    records = rectangle + end
    header = struct.pack("<HHHIHIH", 1, 9, 0x300, (18 + len(records)) // 2, 0, 7, 0)
    return placeable + header + records


# --- Numbers, tracer cases -------------------------------------------------------------------

NUMBER_TEXTS = [".1.5", ",-0,25", ". 12E-3 ", ".+7e", ".1e500", ".1e4999", ".0,5", ".\t1",
                ".1 000", ".0x1A", ".", ".-", ". ", "..", ".-.e+", ".99999999999999999999999",
                ".0.000000000000000000000000000001", ",1e-4000", ".  +003.250e+02  "]

FLOATS = [0.0, -0.0, 9.31451607, 2.3499999, 0.0625, -0.0625, -0.00039999999, 0.000500000024,
          1234.5, 12345.677734375, 123456.78125, 9999999.0, 10000000.0, 12345678.0, -2.5e10,
          3.40282347e38, 1e-45, 99999.9996]


def tracer_case(width, height, palette, curve, far, start, upper, lower, tolerance, picture,
                actions=b""):
    data = bytes([width, height]) + b"".join(bytes(color) for color in palette)
    data += bytes([curve, far, *start, *upper, *lower, tolerance])
    for row in picture:
        for x in range(0, width, 4):
            four = 0
            for i, index in enumerate(row[x:x + 4]):
                four |= index << 2 * i
            data += bytes([four])
    return data + actions


def curve_picture(width, height, points):
    picture = [[0] * width for _ in range(height)]
    for x, y in points:
        picture[y][x] = 1
    return picture


def tracer_seeds():
    palette = [(255, 255, 255), (0, 0, 0), (250, 5, 5), (0, 0, 255)]
    # The rule's own example moved into a 32 x 32 picture: a miss, a wider window, four points.
    points = [(6, 17), (6, 18), (6, 19), (11, 14), (11, 15), (11, 16), (16, 5), (21, 2), (21, 3)]
    example = curve_picture(32, 32, points)
    yield "example", tracer_case(32, 32, palette, 1, 0, (1, 20), (0, 1), (28, 31), 0, example)
    yield "example-actions", tracer_case(32, 32, palette, 1, 0, (1, 20), (0, 1), (28, 31), 0,
                                         example, b"\x03\x1e\x05\x14\x06")
    line = curve_picture(32, 32, [(x, 12 + x // 8) for x in range(32)])
    line[10][7] = 2  # a near colour that only a tolerance takes
    yield "tolerance", tracer_case(32, 32, palette, 2, 0, (2, 10), (3, 2), (30, 30), 20, line)
    yield "empty-band", tracer_case(16, 16, palette, 1, 0, (0, 8), (0, 8), (40, 9), 0, line[:16])
    yield "outside-no-color", tracer_case(4, 4, palette, 4, 3, (200, 100), (0, 0), (255, 255), 0,
                                          [[3] * 4] * 4)
    yield "far-columns", tracer_case(8, 8, palette, 1, 1, (250, 4), (0, 0), (255, 7), 210,
                                     [[1] * 8] * 8)


# --- Extended operands: (sign and exponent, significand) pairs as the x87 stores them -------

LEADING = 1 << 63
ONES = (1 << 64) - 1
EXTENDED_PAIRS = {
    "ones": ((0x3FFF, LEADING), (0x3FFF, LEADING)),
    "tie": ((0x403E, LEADING | 1), (0x3FFE, LEADING)),
    "cancellation": ((0x3FFF, LEADING | 5), (0xBFFF, LEADING | 4)),
    "largest": ((0x7FFE, ONES), (0x7FFE - 64, LEADING)),
    "subnormals": ((0x0000, LEADING - 1), (0x0000, 3)),
    "zeros": ((0x8000, 0), (0x0000, 0)),
    "single-bound": ((0x3FFF + 127, ONES << 39 & ONES), (0x3FFF - 150, LEADING)),
    "double-bound": ((0x3FFF + 1023, ONES << 10 & ONES), (0x3FFF - 1075, LEADING | 1)),
}


def extended_operand(sign_exponent, significand):
    return struct.pack("<QH", significand, sign_exponent)


def main():
    for name, data in bmp_seeds():
        write("fuzz_bmp", name, data)
    for name, data in jpeg_seeds():
        write("fuzz_jpeg", name, data)
    for target, seeds in (("fuzz_gif", gif_seeds), ("fuzz_tiff", tiff_seeds),
                          ("fuzz_webp", webp_seeds)):
        for name, data in seeds():
            write(target, name, data)
    pictures = {"bmp": "rgb24.bmp", "BMP": "rle8.bmp", "dib": "pal1.bmp"}
    for extension, seed in pictures.items():
        write("fuzz_pictures", f"{extension}-{seed}", extension.encode() + b"\n" +
              (CORPUS / "fuzz_bmp" / seed).read_bytes())
    for extension in ("jpg", "jpeg", "Jpg"):
        write("fuzz_pictures", f"{extension}-rgb-4x4.jpg", extension.encode() + b"\n" +
              (CORPUS / "fuzz_jpeg" / "rgb-4x4.jpg").read_bytes())
    write("fuzz_pictures", "ico-red.ico", b"ico\n" + icon())
    write("fuzz_pictures", "emf-rectangle.emf", b"emf\n" + emf())
    write("fuzz_pictures", "wmf-rectangle.wmf", b"wmf\n" + wmf())
    write("fuzz_pictures", "no-extension", b"\nBM")
    for number, text in enumerate(NUMBER_TEXTS):
        write("fuzz_read_number", f"text-{number:02}", text.encode())
    for number, value in enumerate(FLOATS):
        for separator in b".,":
            write("fuzz_format_value", f"value-{number:02}-{chr(separator)}",
                  struct.pack("<fB", value, separator))
    for name, data in tracer_seeds():
        write("fuzz_tracer", name, data)
    for name, (a, b) in EXTENDED_PAIRS.items():
        write("fuzz_extended", name, extended_operand(*a) + extended_operand(*b))


if __name__ == "__main__":
    main()
