/*
 * Checks the TIFF decoder on two kinds of input. Good pages are described as a TiffPage, written
 * by libtiff through encode_tiff and decoded again, and the pixels are compared with values worked
 * out by hand. Broken files are built byte by byte with directory_of, since they need sizes and
 * offsets that do not match any real data; for these the type and the exact text of the exception
 * are compared.
 */
#include "platform/tiff_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/failure.h"
#include "tests/support/picture_encoders.h"
#include "tests/support/scratch_folder.h"

namespace trazel {
namespace {

constexpr std::uint32_t kWhite = rgb32(255, 255, 255);
constexpr std::uint32_t kBlack = rgb32(0, 0, 0);

std::vector<std::uint8_t> sixteen_bit(const std::vector<std::uint16_t>& samples) {
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  std::memcpy(bytes.data(), samples.data(), bytes.size());  // libtiff takes them in our order
  return bytes;
}

// The palette's 16-bit entries: red, green, blue, each for all 16 indices of 4 bits.
std::vector<std::uint16_t> red_and_blue_map() {
  // Three runs of 16 entries make 48, so blue starts at 32 and its entry for index 1 is 33.
  // Entries left at 0 make the remaining indices black.
  std::vector<std::uint16_t> map(48, 0);
  map[0] = 0xFFFF;       // index 0: red
  map[32 + 1] = 0xFFFF;  // index 1: blue
  return map;
}

// One strip of packed rows, top first.
TiffPage page(int width, int bits, int samples, int photometric, int compression,
              std::vector<std::uint8_t> rows, int extra_sample = 0,
              std::vector<std::uint16_t> colour_map = {}) {
  // The height follows from the data: a row takes width * bits * samples bits, rounded up to whole
  // bytes. Two pixels of 4 bits give (8 + 7) / 8 = 1 byte a row, so one byte of rows is a page of
  // height 1. Rows must therefore be padded to whole bytes.
  const int height = static_cast<int>(rows.size()) / ((width * bits * samples + 7) / 8);
  return {width,        height,          bits,
          samples,      photometric,     compression,
          extra_sample, std::move(rows), std::move(colour_map)};
}

struct PageCase {
  const char* what;
  TiffPage page;
  std::vector<std::uint32_t> pixels;
};

TEST(TiffReader, EachKindOfPageGivesItsPixels) {
  // 1 bit min-is-white: a set bit is black. Two rows of 8: left half black, then right half.
  const std::vector<std::uint8_t> halves = {0xF0, 0x0F};
  // 0xF0 gives 4 black then 4 white, 0x0F gives 4 white then 4 black; the white runs join, so the
  // list changes colour at 4 and 12 and ends at 16.
  std::vector<std::uint32_t> halves_pixels(4, kBlack);
  halves_pixels.resize(12, kWhite);
  halves_pixels.resize(16, kBlack);
  // Worked values: 0x80FF keeps its high byte 0x80, which is 128. The palette byte 0x01 holds
  // index 0 in its high half and index 1 in its low half, so red comes first. Black with alpha 128
  // over white leaves 255 - 128 = 127 in each channel, while alpha 0 hides the red completely.
  const PageCase cases[] = {
      {"CCITT group 4 fax", page(8, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, halves),
       halves_pixels},
      {"CCITT group 3 fax", page(8, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX3, halves),
       halves_pixels},
      {"uncompressed 1 bit", page(8, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_NONE, halves),
       halves_pixels},
      {"16-bit grey keeps the high byte",
       page(3, 16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE,
            sixteen_bit({0x0000, 0xFFFF, 0x80FF})),
       {kBlack, kWhite, rgb32(128, 128, 128)}},
      {"4-bit palette",
       page(2, 4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE, {0x01}, 0, red_and_blue_map()),
       {rgb32(255, 0, 0), rgb32(0, 0, 255)}},
      {"LZW RGB",
       page(2, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, {10, 20, 30, 200, 100, 0}),
       {rgb32(10, 20, 30), rgb32(200, 100, 0)}},
      {"alpha laid over white",
       page(3, 8, 4, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE,
            {255, 0, 0, 0, 0, 0, 0, 128, 0, 0, 255, 255}, EXTRASAMPLE_UNASSALPHA),
       {kWhite, rgb32(127, 127, 127), rgb32(0, 0, 255)}},
  };
  const ScratchFolder folder;
  for (const PageCase& c : cases) {
    // Each case writes over the same file, which is read back before the next one starts.
    const Bitmap bitmap = decode_tiff(encode_tiff(folder.path("page.tif"), {c.page}));
    EXPECT_EQ(bitmap.width, c.page.width) << c.what;
    EXPECT_EQ(bitmap.pixels, c.pixels) << c.what;
  }
}

// The pages differ in width as well as colour, so taking the second page or joining both would
// change the number of pixels too.
TEST(TiffReader, OnlyTheFirstPageCounts) {
  const TiffPage red = page(1, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, {255, 0, 0});
  const TiffPage blue = page(2, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, {0, 0, 255, 0, 0, 255});
  const ScratchFolder folder;
  const Bitmap bitmap = decode_tiff(encode_tiff(folder.path("pages.tif"), {red, blue}));
  EXPECT_EQ(bitmap.pixels, std::vector<std::uint32_t>{rgb32(255, 0, 0)});
}

using Entries = std::vector<std::pair<std::uint16_t, std::uint32_t>>;

// A little-endian file of one page: its directory's entries of one value each, no pixels.
std::vector<std::uint8_t> directory_of(const Entries& entries) {
  // The header: II for little-endian, the number 42, then the directory's offset, 8, which is the
  // byte right after the header.
  std::vector<std::uint8_t> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const auto put = [&bytes](std::uint32_t value, int length) {
    // Low byte first: 70000 is 0x00011170 and goes out as 70 11 01 00.
    for (int i = 0; i < length; ++i) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  };
  put(static_cast<std::uint32_t>(entries.size()), 2);
  // Each entry takes 12 bytes: tag, type, count and value. A single LONG fits the value field, so
  // it stands there directly and not as an offset. TIFF wants the tags in ascending order, and
  // they are written as the caller lists them.
  for (const auto& [tag, value] : entries) {
    put(tag, 2);
    put(4, 2);  // LONG
    put(1, 4);
    put(value, 4);
  }
  // A next-directory offset of 0 ends the chain of pages.
  put(0, 4);
  return bytes;
}

// One page of strips, its samples a pixel as given.
std::vector<std::uint8_t> directory_only(std::uint32_t width, std::uint32_t height,
                                         std::uint32_t samples = 1) {
  // The strip's offset (273) is 8, the directory itself, and its length (279) is 1, so the sizes
  // declared have no pixel data behind them.
  return directory_of({{256, width},
                       {257, height},
                       {258, 8},
                       {259, 1},
                       {262, 1},
                       {273, 8},
                       {277, samples},
                       {278, 1},
                       {279, 1}});
}

// One page of 16 x 16 pixels in tiles of the size given.
std::vector<std::uint8_t> tiled(std::uint32_t tile_side) {
  // Tags 322 and 323 are the tile's width and length. With a side of 32768, one tile of 8-bit
  // samples takes 2^30 bytes, for a picture of 256 pixels.
  return directory_of({{256, 16},
                       {257, 16},
                       {258, 8},
                       {259, 1},
                       {262, 1},
                       {277, 1},
                       {322, tile_side},
                       {323, tile_side},
                       {324, 8},
                       {325, 1}});
}

TEST(TiffReader, BrokenFilesFailWithTheirMessage) {
  // The directory's offset reads as 0x7FFFFFFF, in a file of 11 bytes.
  const std::vector<std::uint8_t> garbage = {'I', 'I', 42, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3};
  // Big-endian, and it ends before the four bytes of the directory's offset.
  const std::vector<std::uint8_t> header_alone = {'M', 'M', 0, 42};
  // 10 x 60000 pixels stay within the size bound, so that case has to fail on its samples: 4000 of
  // 8 bits are 4000 bytes a pixel, or 2.4 GB in all.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"a directory past the end", garbage, "Not a valid TIFF picture"},
      {"the header alone", header_alone, "Not a valid TIFF picture"},
      {"a page past the size bound", directory_only(70000, 1),
       "Picture is too large (70000 x 1 pixels); at most 400000000 pixels and 65535 on a side"},
      // Each would have the library allocate gigabytes for a picture of a few pixels.
      {"thousands of samples a pixel", directory_only(10, 60000, 4000),
       "TIFF picture of a kind that cannot be read (4000 bytes a pixel)"},
      {"tiles far larger than the picture", tiled(32768),
       "TIFF picture of a kind that cannot be read (tiles of 32768 x 32768 pixels)"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { decode_tiff(c.bytes); }, testing::ThrowsMessage<Failure>(c.message))
        << c.what;
  }
}

}  // namespace
}  // namespace trazel
