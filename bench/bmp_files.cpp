/*
 * Writes 24-bit and 8-bit Windows bitmaps from front to back: the headers, the palette if there is
 * one, then the rows from the bottom up, each asked of the caller's painter just before it is
 * written. Run-length headers go out with a pixel size of 0 and are patched after the last row. A
 * file that cannot be created or written ends the call with a Failure.
 */
#include "bench/bmp_files.h"

#include <fstream>
#include <vector>

#include "engine/failure.h"

namespace trazel::bench {
namespace {

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;

// Splits each wider value low part first, whatever the host's own byte order: u32(2835), which is
// 0x0B13, gives 13 0B 00 00.
class LittleEndianBytes {
 public:
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value));
    u16(static_cast<std::uint16_t>(value >> 16));
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> headers(int width, int height, int bits, std::uint32_t compression,
                                  std::uint32_t palette_entries, std::uint32_t pixel_bytes) {
  // A palette entry takes four bytes, so 256 entries put the pixels at 54 + 1024 = 1078; without a
  // palette they start at 54.
  const std::uint32_t pixel_offset = kHeadersSize + 4 * palette_entries;
  LittleEndianBytes out;
  out.u8('B');
  out.u8('M');
  out.u32(pixel_offset + pixel_bytes);
  out.u32(0);
  out.u32(pixel_offset);
  out.u32(40);
  out.u32(static_cast<std::uint32_t>(width));
  out.u32(static_cast<std::uint32_t>(height));  // positive: bottom row first
  out.u16(1);
  out.u16(static_cast<std::uint16_t>(bits));
  out.u32(compression);
  out.u32(pixel_bytes);
  out.u32(2835);  // 72 dpi
  out.u32(2835);
  out.u32(palette_entries);
  out.u32(0);
  return out.bytes();
}

// Rows are padded to whole groups of four bytes. Five 24-bit pixels are 120 bits: (120 + 31) / 32
// = 4 groups, so 16 bytes for 15 of data.
std::uint32_t stride_of(int width, int bits) {
  return (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
}

class OutputFile {
 public:
  explicit OutputFile(const std::string& path) : stream_(path, std::ios::binary | std::ios::trunc) {
    if (!stream_) throw Failure(FailureCode::CannotCreateFile, {path});
  }
  void write(std::span<const std::uint8_t> bytes) {
    stream_.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    if (!stream_) throw Failure(FailureCode::StreamWriteError);
  }
  // Fixes a 32-bit field once its value is known.
  void patch_u32(std::streamoff at, std::uint32_t value) {
    LittleEndianBytes field;
    field.u32(value);
    stream_.seekp(at);
    write(field.bytes());
    // Back to the end, so that a later write appends instead of overwriting what follows the
    // field.
    stream_.seekp(0, std::ios::end);
  }

 private:
  std::ofstream stream_;
};

// One row of run-length data: runs of three or more equal indices as (count, index), the
// rest as stored runs of at least three indices, shorter leftovers as runs of one.
void encode_rle8_row(std::span<const std::uint8_t> row, std::vector<std::uint8_t>& out) {
  // Counts the equal indices from here on, at most 255 because the count is stored in one byte.
  const auto run_length = [&](std::size_t at) {
    std::size_t end = at + 1;
    while (end < row.size() && end - at < 255 && row[end] == row[at]) ++end;
    return end - at;
  };
  std::size_t at = 0;
  while (at < row.size()) {
    const std::size_t run = run_length(at);
    if (run >= 3) {
      out.insert(out.end(), {static_cast<std::uint8_t>(run), row[at]});
      at += run;
      continue;
    }
    // Collects indices up to the next run of three or more. The row 4 5 6 7 7 7 stops at the first
    // 7 and gives 0 3 4 5 6 0, then 3 7. The first step always succeeds, since the run at this
    // place is shorter than three, so the outer loop moves on each time.
    std::size_t end = at;
    while (end < row.size() && end - at < 255 && run_length(end) < 3) ++end;
    const std::size_t stored = end - at;
    // After a zero byte, the values 0, 1 and 2 are the codes for end of line, end of picture and a
    // move, so they cannot be the count of a stored run.
    if (stored < 3) {
      for (; at < end; ++at) out.insert(out.end(), {1, row[at]});
      continue;
    }
    out.insert(out.end(), {0, static_cast<std::uint8_t>(stored)});
    out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(at),
               row.begin() + static_cast<std::ptrdiff_t>(end));
    // Stored runs must fill an even number of bytes; the count does not include this filler.
    if (stored % 2 != 0) out.push_back(0);
    at = end;
  }
  out.insert(out.end(), {0, 0});  // end of line
}

}  // namespace

void write_bmp24(const std::string& path, int width, int height, const PixelRowPainter& paint) {
  const std::uint32_t stride = stride_of(width, 24);
  OutputFile file(path);
  file.write(headers(width, height, 24, kBiRgb, 0, stride * static_cast<std::uint32_t>(height)));
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width));
  // The painted pixels cover only the first 3 * width bytes, so the padding keeps its zeros in
  // every row.
  std::vector<std::uint8_t> stored(stride, 0);
  for (int y = height - 1; y >= 0; --y) {
    paint(y, pixels);
    for (std::size_t x = 0; x < pixels.size(); ++x) {
      // The file wants blue first: 0xFF102030 is stored as 30 20 10, and the top byte is dropped.
      stored[3 * x] = static_cast<std::uint8_t>(pixels[x]);
      stored[3 * x + 1] = static_cast<std::uint8_t>(pixels[x] >> 8);
      stored[3 * x + 2] = static_cast<std::uint8_t>(pixels[x] >> 16);
    }
    file.write(stored);
  }
}

void write_bmp8(const std::string& path, int width, int height, const Palette& palette,
                IndexedStorage storage, const IndexRowPainter& paint) {
  const bool rle = storage == IndexedStorage::kRle8;
  const std::uint32_t stride = stride_of(width, 8);
  OutputFile file(path);
  // The run-length data's size is known only at the end.
  file.write(headers(width, height, 8, rle ? kBiRle8 : kBiRgb, 256,
                     rle ? 0 : stride * static_cast<std::uint32_t>(height)));
  LittleEndianBytes entries;
  // The fourth byte of an entry is reserved in the format, so the palette's 0xFF is cleared.
  for (const std::uint32_t color : palette) entries.u32(color & 0x00FFFFFFu);
  file.write(entries.bytes());

  std::vector<std::uint8_t> indices(stride, 0);
  std::vector<std::uint8_t> encoded;
  std::uint32_t pixel_bytes = 0;
  for (int y = height - 1; y >= 0; --y) {
    // The painter gets the row without its padding, which therefore stays zero.
    paint(y, std::span(indices).first(static_cast<std::size_t>(width)));
    if (!rle) {
      file.write(indices);
      continue;
    }
    encoded.clear();
    encode_rle8_row(std::span(indices).first(static_cast<std::size_t>(width)), encoded);
    // Row 0 is the top one and is written last, so this mark follows its end of line.
    if (y == 0) encoded.insert(encoded.end(), {0, 1});  // end of picture
    file.write(encoded);
    pixel_bytes += static_cast<std::uint32_t>(encoded.size());
  }
  if (rle) {
    const std::uint32_t pixel_offset = kHeadersSize + 4 * 256;
    // Positions in the layout of headers(): the file's size follows the two letters, and the pixel
    // data's size comes 20 bytes into the info header, 14 + 20 = 34.
    file.patch_u32(2, pixel_offset + pixel_bytes);
    file.patch_u32(34, pixel_bytes);
  }
}

}  // namespace trazel::bench
