/*
 * Builds a bitmap file in memory: a 14-byte file header, a 40-byte info header, then the pixel
 * rows. The sizes are worked out first because the headers state them ahead of the pixels. Header
 * fields go through a small writer that appends to the same vector as the direct pushes, so the
 * order of the statements is the order of the bytes.
 */
#include "tools/trazel-trace/bmp_writer.h"

#include <cstddef>

namespace trazel {
namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 3780;  // 96 dots per inch

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  // Lowest byte first: 24 becomes 0x18 0x00. Bits above the lower 16 are dropped.
  void u16(std::uint32_t value) {
    for (int shift = 0; shift < 16; shift += 8)
      bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
  }
  void u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
      bytes_.push_back(static_cast<std::uint8_t>(value >> shift));
  }

 private:
  std::vector<std::uint8_t>& bytes_;
};

}  // namespace

std::vector<std::uint8_t> encode_bmp24(const Bitmap& picture) {
  const std::size_t width = static_cast<std::size_t>(picture.width);
  const std::size_t height = static_cast<std::size_t>(picture.height);
  // Rounds up to a multiple of four: 3 pixels take 9 bytes and fill 12, while 4 pixels take
  // exactly 12.
  const std::size_t row_size = (width * 3 + 3) / 4 * 4;
  const std::size_t header_size = kFileHeaderSize + kInfoHeaderSize;
  const std::size_t file_size = header_size + row_size * height;

  std::vector<std::uint8_t> bytes;
  bytes.reserve(file_size);
  LittleEndianWriter out(bytes);
  bytes.push_back('B');
  bytes.push_back('M');
  out.u32(static_cast<std::uint32_t>(file_size));
  out.u32(0);  // reserved
  out.u32(static_cast<std::uint32_t>(header_size));
  out.u32(kInfoHeaderSize);
  out.u32(static_cast<std::uint32_t>(width));
  out.u32(static_cast<std::uint32_t>(height));  // positive: bottom row first
  out.u16(1);                                   // planes
  out.u16(24);                                  // bits per pixel
  out.u32(0);                                   // no compression
  out.u32(static_cast<std::uint32_t>(row_size * height));
  out.u32(kPixelsPerMetre);
  out.u32(kPixelsPerMetre);
  out.u32(0);  // colours used
  out.u32(0);  // important colours

  // The test comes before the decrement, so the unsigned counter runs from height - 1 down to 0
  // and a height of 0 writes no row.
  for (std::size_t row = height; row-- > 0;) {
    const std::size_t row_start = bytes.size();
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint32_t pixel = picture.at(static_cast<int>(x), static_cast<int>(row));
      // Each cast keeps the lowest byte; the pixel's top byte is not written.
      bytes.push_back(static_cast<std::uint8_t>(pixel));        // blue
      bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));   // green
      bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));  // red
    }
    // Fills the row with zeros up to its full size: one pixel's 3 bytes get 1 more.
    bytes.resize(row_start + row_size, 0);
  }
  return bytes;
}

}  // namespace trazel
