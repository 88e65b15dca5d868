#include "platform/bmp_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "engine/failure.h"
#include "platform/file_bytes.h"
#include "platform/little_endian.h"
#include "platform/picture_limits.h"

namespace trazel {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
// Where the red, green and blue masks stand, inside a later header or just after an info header.
constexpr std::size_t kMasksOffset = kFileHeaderSize + kInfoHeaderSize;

enum Compression : std::uint32_t {
  kUncompressed = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

using Palette = std::array<std::uint32_t, 256>;
using ChannelMasks = std::array<std::uint32_t, 3>;  // red, green, blue

constexpr ChannelMasks kDefaultMasks16 = {0x7C00, 0x03E0, 0x001F};
constexpr ChannelMasks kDefaultMasks32 = {0xFF0000, 0x00FF00, 0x0000FF};

[[noreturn]] void fail_short() { throw Failure(FailureCode::StreamReadError); }
[[noreturn]] void fail_invalid() { throw Failure(FailureCode::BitmapNotValid); }

// Little-endian fields of one part of the file.
class Fields {
 public:
  explicit Fields(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint16_t u16(std::size_t at) const {
    require(at + 2);
    return read_le16(bytes_, at);
  }
  std::uint32_t u32(std::size_t at) const {
    require(at + 4);
    return read_le32(bytes_, at);
  }
  std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }

 private:
  void require(std::size_t end) const {
    if (end > bytes_.size()) fail_short();
  }

  std::span<const std::uint8_t> bytes_;
};

// Where the bytes of the file come from: all in memory, or read from the open file a part at a
// time, so that a large picture's file is not held whole beside its pixels.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  virtual std::size_t size() const = 0;
  // The bytes [offset, offset + count), valid until the next call; fails when the file ends first.
  virtual std::span<const std::uint8_t> read(std::size_t offset, std::size_t count) = 0;

  // Fails when the file ends before offset + count.
  void require(std::size_t offset, std::size_t count) const {
    if (offset > size() || count > size() - offset) fail_short();
  }
};

class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::size_t size() const override { return bytes_.size(); }
  std::span<const std::uint8_t> read(std::size_t offset, std::size_t count) override {
    require(offset, count);
    return bytes_.subspan(offset, count);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

class FileSource : public ByteSource {
 public:
  explicit FileSource(const std::string& path) : file_(path) {}

  std::size_t size() const override { return file_.size(); }
  std::span<const std::uint8_t> read(std::size_t offset, std::size_t count) override {
    require(offset, count);
    buffer_.resize(count);
    file_.read(offset, buffer_);
    return buffer_;
  }

 private:
  FileReader file_;
  std::vector<std::uint8_t> buffer_;
};

// What the headers say about the pixels.
struct Layout {
  std::int64_t width = 0;
  std::int64_t height = 0;
  bool top_down = false;
  int bits = 0;
  std::uint32_t compression = kUncompressed;
  ChannelMasks masks{};
  std::size_t palette_offset = 0;
  std::size_t palette_entry_size = 4;
  std::size_t palette_entries = 0;
  std::size_t pixel_offset = 0;
};

// 12 is the core header, 16 and 64 the OS/2 2.x header, the rest Windows info headers.
bool is_known_header_size(std::uint32_t size) {
  switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
      return true;
    default:
      return false;
  }
}

bool is_windows_header_size(std::uint32_t size) { return size != 16 && size != 64; }

bool is_contiguous(std::uint32_t mask) {
  if (mask == 0) return true;
  const std::uint32_t bits = mask >> std::countr_zero(mask);
  return (bits & (bits + 1)) == 0;
}

bool is_supported(const Layout& layout, std::uint32_t header_size) {
  switch (layout.compression) {
    case kUncompressed:
      return layout.bits == 1 || layout.bits == 2 || layout.bits == 4 || layout.bits == 8 ||
             layout.bits == 16 || layout.bits == 24 || layout.bits == 32;
    // Run-length data is always stored bottom row first.
    case kRle8:
      return layout.bits == 8 && !layout.top_down;
    case kRle4:
      return layout.bits == 4 && !layout.top_down;
    // OS/2 headers give these codes other meanings (Huffman, RLE24), which are not read.
    case kBitFields:
    case kAlphaBitFields:
      return is_windows_header_size(header_size) && (layout.bits == 16 || layout.bits == 32) &&
             std::all_of(layout.masks.begin(), layout.masks.end(), is_contiguous);
    default:
      return false;
  }
}

Layout read_layout(ByteSource& source) {
  Layout layout;
  {
    const Fields file_header(source.read(0, kFileHeaderSize));
    if (file_header.u16(0) != ('B' | 'M' << 8)) fail_invalid();
    layout.pixel_offset = file_header.u32(10);
  }
  const std::uint32_t header_size = Fields(source.read(kFileHeaderSize, 4)).u32(0);
  if (!is_known_header_size(header_size)) fail_invalid();

  int planes = 0;
  std::uint32_t colors_used = 0;
  {
    const Fields header(source.read(kFileHeaderSize, header_size));
    if (header_size == kCoreHeaderSize) {
      layout.width = header.u16(4);
      layout.height = header.u16(6);
      planes = header.u16(8);
      layout.bits = header.u16(10);
      layout.palette_entry_size = 3;
    } else {
      layout.width = header.i32(4);
      const std::int64_t stored_height = header.i32(8);
      layout.top_down = stored_height < 0;
      layout.height = layout.top_down ? -stored_height : stored_height;
      planes = header.u16(12);
      layout.bits = header.u16(14);
      if (header_size >= kInfoHeaderSize) {
        layout.compression = header.u32(16);
        colors_used = header.u32(32);
      }
    }
  }

  std::size_t headers_end = kFileHeaderSize + header_size;
  const bool has_masks = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
  if (has_masks) {
    if (header_size == kInfoHeaderSize) {
      headers_end += layout.compression == kAlphaBitFields ? 16 : 12;
    }
    const Fields masks(source.read(kMasksOffset, 12));
    layout.masks = {masks.u32(0), masks.u32(4), masks.u32(8)};
  } else {
    layout.masks = layout.bits == 16 ? kDefaultMasks16 : kDefaultMasks32;
  }

  if (planes != 1 || layout.width < 0 || !is_supported(layout, header_size)) fail_invalid();
  if (layout.pixel_offset < headers_end) fail_invalid();

  // The palette fills the room between the headers and the pixels, up to what the depth can use.
  layout.palette_offset = headers_end;
  if (layout.bits <= 8) {
    const std::size_t depth_entries = std::size_t{1} << layout.bits;
    const std::size_t room = (layout.pixel_offset - headers_end) / layout.palette_entry_size;
    const std::size_t declared = colors_used == 0 ? depth_entries : colors_used;
    layout.palette_entries = std::min({declared, depth_entries, room});
  }
  return layout;
}

// Entries past the stored palette read as black.
Palette read_palette(ByteSource& source, const Layout& layout) {
  Palette palette;
  palette.fill(kBlack);
  const std::span<const std::uint8_t> stored =
      source.read(layout.palette_offset, layout.palette_entries * layout.palette_entry_size);
  for (std::size_t i = 0; i < layout.palette_entries; ++i) {
    const std::uint8_t* entry = stored.data() + i * layout.palette_entry_size;
    palette[i] = rgb32(entry[2], entry[1], entry[0]);
  }
  return palette;
}

// A field of a 16- or 32-bit pixel, widened to 8 bits by repeating its bit pattern;
// a field wider than 8 bits gives its top 8.
class Channel {
 public:
  explicit Channel(std::uint32_t mask) {
    if (mask == 0) return;
    int width = std::popcount(mask);
    shift_ = std::countr_zero(mask);
    if (width > 8) {
      shift_ += width - 8;
      width = 8;
    }
    mask_ = (1u << width) - 1;
    for (std::uint32_t value = 0; value <= mask_; ++value) {
      std::uint32_t wide = 0;
      for (int at = 8 - width; at > -width; at -= width) {
        wide |= at >= 0 ? value << at : value >> -at;
      }
      widened_[value] = static_cast<std::uint8_t>(wide);
    }
  }

  std::uint32_t operator()(std::uint32_t pixel) const {
    return widened_[(pixel >> shift_) & mask_];
  }

 private:
  int shift_ = 0;
  std::uint32_t mask_ = 0;
  std::array<std::uint8_t, 256> widened_{};
};

// Row decoders: each turns one stored row into a row of the picture.
template <int kBits>
struct IndexedRow {
  std::int64_t width;
  const Palette& palette;

  void operator()(const std::uint8_t* source, std::uint32_t* row) const {
    constexpr int kPerByte = 8 / kBits;
    constexpr unsigned kIndexMask = (1u << kBits) - 1;
    for (std::int64_t x = 0; x < width; ++x) {
      const int shift = 8 - kBits * (static_cast<int>(x % kPerByte) + 1);
      row[x] = palette[(source[x / kPerByte] >> shift) & kIndexMask];
    }
  }
};

// Stored blue, green, red bytes read as one little-endian word are already 0x??RRGGBB.
static_assert(std::endian::native == std::endian::little);

std::uint32_t load_word(const std::uint8_t* bytes) {
  std::uint32_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

struct Rgb24Row {
  std::int64_t width;

  // Four pixels at a time from three words: the hot path of large pictures.
  void operator()(const std::uint8_t* source, std::uint32_t* row) const {
    std::int64_t x = 0;
    for (; x + 4 <= width; x += 4, source += 12) {
      const std::uint32_t a = load_word(source);
      const std::uint32_t b = load_word(source + 4);
      const std::uint32_t c = load_word(source + 8);
      row[x] = kBlack | a;
      row[x + 1] = kBlack | a >> 24 | b << 8;
      row[x + 2] = kBlack | b >> 16 | c << 16;
      row[x + 3] = kBlack | c >> 8;
    }
    for (; x < width; ++x, source += 3) {
      row[x] = kBlack | static_cast<std::uint32_t>(source[2]) << 16 |
               static_cast<std::uint32_t>(source[1]) << 8 | source[0];
    }
  }
};

// The fourth byte is ignored.
struct Rgb32Row {
  std::int64_t width;

  void operator()(const std::uint8_t* source, std::uint32_t* row) const {
    for (std::int64_t x = 0; x < width; ++x, source += 4) row[x] = kBlack | load_word(source);
  }
};

template <int kBytes>
struct BitFieldsRow {
  std::int64_t width;
  const std::array<Channel, 3>& channels;

  void operator()(const std::uint8_t* source, std::uint32_t* row) const {
    for (std::int64_t x = 0; x < width; ++x, source += kBytes) {
      const std::uint32_t pixel = kBytes == 4 ? load_word(source) : source[0] | source[1] << 8;
      row[x] = kBlack | channels[0](pixel) << 16 | channels[1](pixel) << 8 | channels[2](pixel);
    }
  }
};

// Hands each stored row with its place in the picture to decode_row(source, row), reading the
// rows a block at a time.
template <typename DecodeRow>
void decode_rows(ByteSource& source, const Layout& layout, Bitmap& bitmap, DecodeRow decode_row) {
  if (layout.width == 0 || layout.height == 0) return;
  constexpr std::int64_t kBlockBytes = 1 << 20;
  const std::int64_t row_bits = layout.width * layout.bits;
  const std::int64_t stride = (row_bits + 31) / 32 * 4;
  // The last row's padding may be missing; its pixels may not.
  const std::int64_t row_bytes = (row_bits + 7) / 8;
  const std::int64_t pixel_bytes = stride * (layout.height - 1) + row_bytes;
  source.require(layout.pixel_offset, static_cast<std::size_t>(pixel_bytes));

  bitmap.pixels.resize(static_cast<std::size_t>(layout.width * layout.height));
  const std::int64_t block_rows = std::max<std::int64_t>(1, kBlockBytes / stride);
  for (std::int64_t first = 0; first < layout.height; first += block_rows) {
    const std::int64_t rows = std::min(block_rows, layout.height - first);
    const std::uint8_t* stored =
        source
            .read(layout.pixel_offset + static_cast<std::size_t>(first * stride),
                  static_cast<std::size_t>((rows - 1) * stride + row_bytes))
            .data();
    for (std::int64_t row = first; row < first + rows; ++row, stored += stride) {
      const std::int64_t y = layout.top_down ? row : layout.height - 1 - row;
      decode_row(stored, bitmap.pixels.data() + y * layout.width);
    }
  }
}

void decode_uncompressed(ByteSource& source, const Layout& layout, Bitmap& bitmap) {
  const std::int64_t width = layout.width;
  const Palette palette = read_palette(source, layout);
  const std::array<Channel, 3> channels = {Channel(layout.masks[0]), Channel(layout.masks[1]),
                                           Channel(layout.masks[2])};
  switch (layout.bits) {
    case 1:
      return decode_rows(source, layout, bitmap, IndexedRow<1>{width, palette});
    case 2:
      return decode_rows(source, layout, bitmap, IndexedRow<2>{width, palette});
    case 4:
      return decode_rows(source, layout, bitmap, IndexedRow<4>{width, palette});
    case 8:
      return decode_rows(source, layout, bitmap, IndexedRow<8>{width, palette});
    case 16:
      return decode_rows(source, layout, bitmap, BitFieldsRow<2>{width, channels});
    case 24:
      return decode_rows(source, layout, bitmap, Rgb24Row{width});
    default:
      if (layout.masks == kDefaultMasks32) {
        return decode_rows(source, layout, bitmap, Rgb32Row{width});
      }
      return decode_rows(source, layout, bitmap, BitFieldsRow<4>{width, channels});
  }
}

// Run-length data: pairs of a count and a colour, or a zero and an escape code (end of line,
// end of picture, a move, or a run of stored pixels). Pixels it never sets stay black, and
// pixels past the right edge are dropped; the picture ends when the data moves past its top row.
template <bool kFourBit>
void decode_rle(ByteSource& source, const Layout& layout, Bitmap& bitmap) {
  const Palette palette = read_palette(source, layout);
  source.require(layout.pixel_offset, 0);
  const std::span<const std::uint8_t> data =
      source.read(layout.pixel_offset, source.size() - layout.pixel_offset);
  bitmap.pixels.assign(static_cast<std::size_t>(layout.width * layout.height), kBlack);
  std::size_t at = 0;
  const auto next = [&]() -> std::uint8_t {
    if (at >= data.size()) fail_short();
    return data[at++];
  };
  std::int64_t x = 0;
  std::int64_t y = 0;  // counted from the bottom row
  const auto put = [&](std::int64_t count, auto index_at) {
    const std::int64_t visible = std::clamp<std::int64_t>(layout.width - x, 0, count);
    if (visible > 0) {
      std::uint32_t* row = bitmap.pixels.data() + (layout.height - 1 - y) * layout.width + x;
      for (std::int64_t i = 0; i < visible; ++i) row[i] = palette[index_at(i)];
    }
    x += count;
  };

  while (y < layout.height) {
    const std::uint8_t count = next();
    const std::uint8_t code = next();
    if (count > 0) {
      put(count, [&](std::int64_t i) -> unsigned {
        if constexpr (kFourBit) return i % 2 == 0 ? code >> 4 : code & 0x0F;
        return code;
      });
      continue;
    }
    switch (code) {
      case 0:
        x = 0;
        ++y;
        break;
      case 1:
        return;
      case 2:
        x += next();
        y += next();
        break;
      default: {
        const std::size_t stored_bytes = kFourBit ? (code + 1) / 2 : code;
        if (stored_bytes > data.size() - at) fail_short();
        const std::uint8_t* stored = data.data() + at;
        put(code, [&](std::int64_t i) -> unsigned {
          if constexpr (kFourBit) return i % 2 == 0 ? stored[i / 2] >> 4 : stored[i / 2] & 0x0F;
          return stored[i];
        });
        // Each run of stored pixels is padded to an even number of bytes.
        at += stored_bytes + stored_bytes % 2;
      }
    }
  }
}

Bitmap decode(ByteSource& source) {
  if (source.size() == 0) return {};
  const Layout layout = read_layout(source);
  check_picture_size(layout.width, layout.height);
  Bitmap bitmap;
  bitmap.width = static_cast<int>(layout.width);
  bitmap.height = static_cast<int>(layout.height);
  switch (layout.compression) {
    case kRle8:
      decode_rle<false>(source, layout, bitmap);
      break;
    case kRle4:
      decode_rle<true>(source, layout, bitmap);
      break;
    default:
      decode_uncompressed(source, layout, bitmap);
  }
  return bitmap;
}

}  // namespace

Bitmap decode_bmp(std::span<const std::uint8_t> bytes) {
  MemorySource source(bytes);
  return decode(source);
}

Bitmap read_bmp_file(const std::string& path) {
  FileSource source(path);
  return decode(source);
}

}  // namespace trazel
