/*
 * Tests the bitmap reader through decode_bmp, which takes a file's bytes, and read_bmp_file, which
 * takes a path. Most inputs are built in memory: a BmpFile describes the picture, info_header
 * writes its header and bytes_of joins headers, palette and pixels into a complete file. One table
 * pairs such files with the pixels they must decode to, another pairs damaged bytes with the exact
 * Failure message. The tables are filled at program start, so the constants they use have to be
 * defined above them. The last tests write real files to a temporary folder.
 */
#include "platform/bmp_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/failure.h"

namespace trazel {
namespace {

using testing::ElementsAreArray;
using testing::ThrowsMessage;

// Expected where the bytes run out: a cut header, mask, run or row, or a pixel offset past the
// end.
constexpr char kStreamReadError[] = "Stream read error";
// Expected where the bytes are present but contradict the format or use a variant the reader
// refuses, such as an embedded JPEG.
constexpr char kNotValid[] = "Bitmap image is not valid";

constexpr std::uint32_t kBiRgb = 0;
// Pairs of count and palette index: 3, 1 is three pixels of index 1. A zero count starts a code
// instead: 0 ends the line, 1 ends the picture, 2 moves right and up by the next two bytes, and a
// larger number announces that many stored pixels, padded to an even length.
constexpr std::uint32_t kBiRle8 = 1;
// Here one byte holds two four-bit indices, which alternate over a run: 5, 0x12 gives indices 1,
// 2, 1, 2, 1.
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitFields = 3;
constexpr std::uint32_t kBiAlphaBitFields = 6;

// The fields of a bitmap file that the cases vary; the rest is written as real files have it.
struct BmpFile {
  std::uint32_t header_size = 40;  // 12 core, 16 and 64 OS/2 2.x, the rest Windows
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows stored top first
  std::uint16_t bits = 24;
  std::uint32_t compression = kBiRgb;
  std::uint16_t planes = 1;
  std::vector<std::uint32_t> palette{};        // 0xRRGGBB
  std::optional<std::uint32_t> colors_used{};  // the palette's size unless given
  std::vector<std::uint32_t> masks{};          // after a 40-byte header, inside a later Windows one
  std::size_t gap = 0;                         // unused bytes between the palette and the pixels
  std::optional<std::uint32_t> pixel_offset{};  // where the pixels really start unless given
  std::vector<std::uint8_t> pixels{};           // stored rows, or the run-length data
};

// Low byte first, as the format stores numbers; bits above the sixteenth are dropped, so 0x12345
// becomes 0x45, 0x23.
void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(value & 0xFF);
  out.push_back((value >> 8) & 0xFF);
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

std::vector<std::uint8_t> info_header(const BmpFile& file) {
  std::vector<std::uint8_t> header;
  put32(header, file.header_size);
  // The core header has 16-bit sides and ends after the bit count: 4 + 2 + 2 + 2 + 2 bytes.
  // Compression, masks and colors_used are not written, so a core case cannot use them.
  if (file.header_size == 12) {
    put16(header, static_cast<std::uint32_t>(file.width));
    put16(header, static_cast<std::uint32_t>(file.height));
    put16(header, file.planes);
    put16(header, file.bits);
    return header;
  }
  put32(header, static_cast<std::uint32_t>(file.width));
  put32(header, static_cast<std::uint32_t>(file.height));
  put16(header, file.planes);
  put16(header, file.bits);
  put32(header, file.compression);
  put32(header, static_cast<std::uint32_t>(file.pixels.size()));
  put32(header, 2835);  // 72 dots per inch, both ways
  put32(header, 2835);
  // A stored 0 asks for the full palette of the depth, which is why an explicit 0 is kept apart
  // from a value that was not given.
  put32(header, file.colors_used.value_or(static_cast<std::uint32_t>(file.palette.size())));
  put32(header, 0);
  // Windows headers longer than 40 bytes hold the masks from byte 40 on. The 64-byte OS/2 header
  // is longer too but has other fields there.
  const bool masks_inside = file.header_size > 40 && file.header_size != 64;
  if (masks_inside) {
    for (const std::uint32_t mask : file.masks) put32(header, mask);
  }
  // The fields before the masks take 40 bytes. This pads a longer header with zeros and cuts the
  // 16-byte one after its bit count (4 + 4 + 4 + 2 + 2).
  header.resize(file.header_size, 0);
  // Appended only after the resize, which would otherwise cut them off again or count them as part
  // of the header.
  if (!masks_inside) {
    for (const std::uint32_t mask : file.masks) put32(header, mask);
  }
  return header;
}

// The body is everything after the 14-byte file header, which is written last because it holds the
// total size and the pixel offset. For kPlain the offset is 14 + 40 = 54 and the size 54 + 16 =
// 70.
std::vector<std::uint8_t> bytes_of(const BmpFile& file) {
  std::vector<std::uint8_t> body = info_header(file);
  for (const std::uint32_t colour : file.palette) {
    body.push_back(colour & 0xFF);
    body.push_back((colour >> 8) & 0xFF);
    body.push_back((colour >> 16) & 0xFF);
    if (file.header_size != 12) body.push_back(0);
  }
  body.resize(body.size() + file.gap, 0);
  // Has to be taken before the pixels join the body, while its size still marks where they begin.
  // An override changes only this number, not the place of the pixels.
  const std::uint32_t offset =
      file.pixel_offset.value_or(static_cast<std::uint32_t>(14 + body.size()));
  body.insert(body.end(), file.pixels.begin(), file.pixels.end());

  std::vector<std::uint8_t> bytes = {'B', 'M'};
  put32(bytes, static_cast<std::uint32_t>(14 + body.size()));
  put32(bytes, 0);
  put32(bytes, offset);
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

constexpr std::uint32_t kRed = 0xC01020;
constexpr std::uint32_t kGreen = 0x30D040;
constexpr std::uint32_t kBlue = 0x5060E0;
constexpr std::uint32_t kGrey = 0x808080;
const std::vector<std::uint32_t> kFourColours = {kRed, kGreen, kBlue, kGrey};
// Expected for indices outside the palette and for pixels that run-length data skips. It is left
// out of kFourColours, so such a pixel cannot pass for one of its entries.
constexpr std::uint32_t kBlack = 0x000000;

// Entry i is the grey of i modulo 256, so entry 200 is 0xC8C8C8. With 300 entries, index 255 is
// white only if the reader uses the first 256; counted from the last 256 it would be entry 299,
// 0x2B2B2B.
std::vector<std::uint32_t> grey_ramp(int entries) {
  std::vector<std::uint32_t> palette;
  palette.reserve(entries);
  for (int i = 0; i < entries; ++i)
    palette.push_back(static_cast<std::uint32_t>(i % 256) * 0x010101);
  return palette;
}

// Apart from run-length data, file.pixels holds rows padded to a multiple of four bytes, bottom
// row first unless the height is negative. Three 24-bit pixels take 9 bytes and 3 of padding; ten
// one-bit pixels take 2 and 2.
struct GoodCase {
  const char* name;
  BmpFile file;
  int width;
  int height;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, top row first
};

void PrintTo(const GoodCase& good, std::ostream* out) { *out << good.name; }

class BmpReaderGood : public testing::TestWithParam<GoodCase> {};

// Masked channels narrower than eight bits are expected to fill up by repeating their bits. In
// NarrowMasksRepeatTheirBits the pixel 0x2B gives red 10, green 101 and blue 1, hence 10101010,
// 10110110 and 11111111, which is 0xAAB6FF. Wider channels keep their top eight bits: the ten-bit
// blue 0x0FF becomes 0x3F.
TEST_P(BmpReaderGood, GivesTheStoredPixels) {
  const GoodCase& good = GetParam();
  const Bitmap bitmap = decode_bmp(bytes_of(good.file));
  EXPECT_EQ(bitmap.width, good.width);
  EXPECT_EQ(bitmap.height, good.height);
  std::vector<std::uint32_t> expected;
  // The tables leave out the top byte, which the reader must set to 0xFF whatever the file stores
  // as a fourth byte or alpha.
  for (const std::uint32_t colour : good.pixels) expected.push_back(0xFF000000u | colour);
  EXPECT_THAT(bitmap.pixels, ElementsAreArray(expected));
}

// clang-format off
const GoodCase kGoodCases[] = {
    {"CorePaletteIsLimitedByThePixelOffset",
     {.header_size = 12, .width = 3, .height = 2, .bits = 8, .palette = {kRed, kGreen, kBlue},
      // bottom row, then the top one; index 5 is past the three stored entries
      .pixels = {0, 1, 5, 0, 2, 2, 0, 0}},
     3, 2, {kBlue, kBlue, kRed, kRed, kGreen, kBlack}},
    {"Os2ShortHeader",
     {.header_size = 16, .width = 2, .height = 1, .bits = 8, .palette = {kRed, kGreen},
      .pixels = {1, 0, 0, 0}},
     2, 1, {kGreen, kRed}},
    {"Os2FullHeaderFourBit",
     {.header_size = 64, .width = 3, .height = 1, .bits = 4, .palette = {kRed, kGreen, kBlue},
      .pixels = {0x12, 0x00, 0, 0}},
     3, 1, {kGreen, kBlue, kRed}},
    {"OneBitAcrossTwoBytes",
     {.width = 10, .height = 2, .bits = 1, .palette = {kRed, kGreen},
      .pixels = {0xA0, 0xC0, 0, 0, 0x0F, 0x40, 0, 0}},
     10, 2,
     {kRed, kRed, kRed, kRed, kGreen, kGreen, kGreen, kGreen, kRed, kGreen,  //
      kGreen, kRed, kGreen, kRed, kRed, kRed, kRed, kRed, kGreen, kGreen}},
    {"TwoBit",
     {.width = 5, .height = 1, .bits = 2, .palette = kFourColours, .pixels = {0xE4, 0xC0, 0, 0}},
     5, 1, {kGrey, kBlue, kGreen, kRed, kGrey}},
    {"FourBitTopDown",
     {.width = 3, .height = -2, .bits = 4, .palette = kFourColours,
      .pixels = {0x12, 0x30, 0, 0, 0x01, 0x00, 0, 0}},
     3, 2, {kGreen, kBlue, kGrey, kRed, kGreen, kRed}},
    {"IndexPastTheDeclaredPaletteIsBlack",
     {.width = 4, .height = 1, .bits = 8, .palette = kFourColours, .colors_used = 2,
      .pixels = {0, 1, 2, 255}},
     4, 1, {kRed, kGreen, kBlack, kBlack}},
    {"NoColoursUsedMeansTheWholeDepth",
     {.width = 3, .height = 1, .bits = 8, .palette = grey_ramp(256), .colors_used = 0,
      .pixels = {0, 200, 255, 0}},
     3, 1, {0x000000, 0xC8C8C8, 0xFFFFFF}},
    {"PaletteLongerThanTheDepthUsesItsStart",
     {.width = 1, .height = 1, .bits = 8, .palette = grey_ramp(300), .pixels = {255, 0, 0, 0}},
     1, 1, {0xFFFFFF}},
    {"EightBitTopDown",
     {.width = 2, .height = -2, .bits = 8, .palette = kFourColours,
      .pixels = {0, 1, 0, 0, 3, 2, 0, 0}},
     2, 2, {kRed, kGreen, kGrey, kBlue}},
    {"PixelsStartWhereTheOffsetSays",
     {.width = 1, .height = 1, .bits = 8, .palette = kFourColours, .gap = 7,
      .pixels = {2, 0, 0, 0}},
     1, 1, {kBlue}},
    {"SixteenBitDefaultFiveFiveFive",
     {.width = 3, .height = 1, .bits = 16, .pixels = {0xFF, 0x7F, 0x01, 0x00, 0x10, 0x42, 0, 0}},
     3, 1, {0xFFFFFF, 0x000008, 0x848484}},
    {"SixteenBitFiveSixFiveMasks",
     {.width = 3, .height = 1, .bits = 16, .compression = kBiBitFields,
      .masks = {0xF800, 0x07E0, 0x001F},
      .pixels = {0x00, 0xF8, 0xE0, 0x07, 0x21, 0x08, 0, 0}},
     3, 1, {0xFF0000, 0x00FF00, 0x080408}},
    {"NarrowMasksRepeatTheirBits",
     {.header_size = 56, .width = 2, .height = 1, .bits = 16, .compression = kBiBitFields,
      .masks = {0x30, 0x0E, 0x01, 0}, .pixels = {0x2B, 0x00, 0x00, 0x00}},
     2, 1, {0xAAB6FF, 0x000000}},
    {"TwentyFourBitRowsArePadded",
     {.width = 3, .height = 2, .bits = 24,
      .pixels = {0x03, 0x02, 0x01, 0x06, 0x05, 0x04, 0x09, 0x08, 0x07, 0, 0, 0,
                 0x13, 0x12, 0x11, 0x16, 0x15, 0x14, 0x19, 0x18, 0x17, 0, 0, 0}},
     3, 2, {0x111213, 0x141516, 0x171819, 0x010203, 0x040506, 0x070809}},
    {"LastRowWithoutItsPadding",
     {.width = 1, .height = 2, .bits = 24, .pixels = {0x03, 0x02, 0x01, 0, 0x13, 0x12, 0x11}},
     1, 2, {0x111213, 0x010203}},
    {"V5HeaderTwentyFourBit",
     {.header_size = 124, .width = 1, .height = 1, .bits = 24, .pixels = {0x30, 0x20, 0x10, 0}},
     1, 1, {0x102030}},
    {"ThirtyTwoBitIgnoresTheFourthByte",
     {.width = 2, .height = 1, .bits = 32,
      .pixels = {0x03, 0x02, 0x01, 0xAB, 0x06, 0x05, 0x04, 0xFF}},
     2, 1, {0x010203, 0x040506}},
    {"ThirtyTwoBitMasksInAV2Header",
     {.header_size = 52, .width = 1, .height = 1, .bits = 32, .compression = kBiBitFields,
      .masks = {0xFF000000, 0x00FF0000, 0x0000FF00}, .pixels = {0x44, 0x33, 0x22, 0x11}},
     1, 1, {0x112233}},
    {"WideMasksGiveTheirTopEightBits",
     {.header_size = 108, .width = 1, .height = 1, .bits = 32, .compression = kBiBitFields,
      .masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0}, .pixels = {0xFF, 0x00, 0xF8, 0x3F}},
     1, 1, {0xFF803F}},
    {"AlphaBitFieldsIgnoreTheAlpha",
     {.width = 1, .height = 1, .bits = 32, .compression = kBiAlphaBitFields,
      .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000},
      .pixels = {0x11, 0x22, 0x33, 0x44}},
     1, 1, {0x112233}},
    {"Rle8RunsStoredPixelsAndMoves",
     {.width = 4, .height = 3, .bits = 8, .compression = kBiRle8, .palette = kFourColours,
      .pixels = {3, 1, 0, 0,              // bottom row: three of colour 1, end of line
                 0, 3, 2, 3, 1, 0, 0, 0,  // three stored pixels, padded; end of line
                 0, 2, 1, 0, 2, 2, 0, 1}},  // move one right, two of colour 2, end
     4, 3,
     {kBlack, kBlue, kBlue, kBlack, kBlue, kGrey, kGreen, kBlack, kGreen, kGreen, kGreen, kBlack}},
    {"Rle8MoveUpLeavesBlack",
     {.width = 2, .height = 3, .bits = 8, .compression = kBiRle8, .palette = kFourColours,
      .pixels = {0, 2, 1, 1, 1, 3, 0, 1}},
     2, 3, {kBlack, kBlack, kBlack, kGrey, kBlack, kBlack}},
    {"Rle4RunsAlternateTheirTwoColours",
     {.width = 5, .height = 2, .bits = 4, .compression = kBiRle4, .palette = kFourColours,
      .pixels = {5, 0x12, 0, 0, 0, 5, 0x31, 0x23, 0x10, 0, 0, 1}},
     5, 2, {kGrey, kGreen, kBlue, kGrey, kGreen, kGreen, kBlue, kGreen, kBlue, kGreen}},
    {"RleEndsAfterTheLastRowWithoutEndCode",
     {.width = 1, .height = 1, .bits = 8, .compression = kBiRle8, .palette = kFourColours,
      .pixels = {1, 2, 0, 0}},
     1, 1, {kBlue}},
    {"RleRunsPastTheRightEdgeAreCut",
     {.width = 2, .height = 2, .bits = 8, .compression = kBiRle8, .palette = kFourColours,
      .pixels = {4, 1, 0, 0, 0, 3, 2, 2, 2, 0, 0, 1}},
     2, 2, {kBlue, kBlue, kGreen, kGreen}},
    {"RleMovingPastTheTopStopsThere",
     {.width = 1, .height = 1, .bits = 8, .compression = kBiRle8, .palette = kFourColours,
      .pixels = {0, 2, 0, 5, 1, 1}},
     1, 1, {kBlack}},
    {"ZeroWidth",
     {.width = 0, .height = 3, .bits = 24},
     0, 3, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Files, BmpReaderGood, testing::ValuesIn(kGoodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, EmptyFileIsAnEmptyPicture) {
  const Bitmap bitmap = decode_bmp({});
  EXPECT_EQ(bitmap.width, 0);
  EXPECT_EQ(bitmap.height, 0);
  EXPECT_TRUE(bitmap.pixels.empty());
}

// Two rows of 2 x 3 = 6 bytes, each padded to 8. The damaged cases are built from this picture at
// program start, so it has to stay above their table.
const BmpFile kPlain = {.width = 2,
                        .height = 2,
                        .bits = 24,
                        .pixels = {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0}};

TEST(BmpReader, FileShorterThanItsFileHeaderEndsEarly) {
  const std::vector<std::uint8_t> whole = bytes_of(kPlain);
  // Starts at 1 because an empty file is not an error. A lone B must already count as cut short
  // rather than as a wrong signature.
  for (std::size_t size = 1; size < 14; ++size) {
    const std::vector<std::uint8_t> start(whole.begin(), whole.begin() + size);
    EXPECT_THAT([&] { decode_bmp(start); }, ThrowsMessage<Failure>(kStreamReadError))
        << size << " bytes";
  }
}

struct DamagedCase {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::string message;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

// The plain file with one change.
template <typename Change>
BmpFile plain_with(Change change) {
  BmpFile file = kPlain;
  change(file);
  return file;
}

// Overwrites finished bytes without changing the length; the replacement has to fit, as the copy
// is not checked. The info header starts at byte 14 with its own size. Setting that through
// BmpFile would resize the header as well, to nearly 4 GiB for 0xFFFFFFFF.
std::vector<std::uint8_t> plain_bytes_with(std::size_t at, std::vector<std::uint8_t> replacement) {
  std::vector<std::uint8_t> bytes = bytes_of(kPlain);
  std::copy(replacement.begin(), replacement.end(),
            bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

// The headers keep promising the full 70 bytes. A cut to 67 removes the last row's two padding
// bytes and one byte of its last pixel.
std::vector<std::uint8_t> plain_cut_to(std::size_t size) {
  std::vector<std::uint8_t> bytes = bytes_of(kPlain);
  bytes.resize(size);
  return bytes;
}

// Only the header changes: the 16 pixel bytes of kPlain stay, far too few for the sizes the cases
// ask for.
std::vector<std::uint8_t> plain_of_size(std::int32_t width, std::int32_t height,
                                        std::uint16_t bits = 24) {
  return bytes_of(plain_with([&](BmpFile& f) {
    f.width = width;
    f.height = height;
    f.bits = bits;
  }));
}

// One row of run-length data over a one-colour palette.
std::vector<std::uint8_t> rle8_row(std::int32_t width, std::vector<std::uint8_t> data) {
  // Data that fills the row still needs an end: 2, 0 paints both pixels of a two-pixel row, but
  // with neither an end of line nor an end of picture the reader looks for another code and runs
  // out.
  return bytes_of({.width = width,
                   .height = 1,
                   .bits = 8,
                   .compression = kBiRle8,
                   .palette = {kRed},
                   .pixels = std::move(data)});
}

// The message gives the height without its sign. For INT_MIN that is 2147483648, one more than a
// 32-bit int can hold, so negating it as an int would overflow.
std::string too_large(const std::string& size) {
  return "Picture is too large (" + size + " pixels); at most 400000000 pixels and 65535 on a side";
}

class BmpReaderDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(BmpReaderDamaged, FailsWithItsMessage) {
  const DamagedCase& damaged = GetParam();
  EXPECT_THAT([&] { decode_bmp(damaged.bytes); }, ThrowsMessage<Failure>(damaged.message));
}

const DamagedCase kDamagedCases[] = {
    {"NoBM", plain_bytes_with(0, {'X', 'Y'}), kNotValid},
    {"BitmapArray", plain_bytes_with(0, {'B', 'A'}), kNotValid},
    {"JpegFile",
     {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1},
     kNotValid},
    {"FileHeaderOnly", plain_cut_to(14), kStreamReadError},
    {"InfoHeaderCut", plain_cut_to(30), kStreamReadError},
    {"UnknownHeaderSize", plain_bytes_with(14, {66, 0, 0, 0}), kNotValid},
    {"ZeroHeaderSize", plain_bytes_with(14, {0, 0, 0, 0}), kNotValid},
    {"HugeHeaderSize", plain_bytes_with(14, {0xFF, 0xFF, 0xFF, 0xFF}), kNotValid},
    {"TwoPlanes", bytes_of(plain_with([](BmpFile& f) { f.planes = 2; })), kNotValid},
    {"ThreeBits", bytes_of(plain_with([](BmpFile& f) { f.bits = 3; })), kNotValid},
    {"ZeroBits", bytes_of(plain_with([](BmpFile& f) { f.bits = 0; })), kNotValid},
    {"SixtyFourBits", bytes_of(plain_with([](BmpFile& f) { f.bits = 64; })), kNotValid},
    {"EmbeddedJpeg", bytes_of(plain_with([](BmpFile& f) { f.compression = 4; })), kNotValid},
    {"EmbeddedPng", bytes_of(plain_with([](BmpFile& f) { f.compression = 5; })), kNotValid},
    {"Rle8OfTwentyFourBits", bytes_of(plain_with([](BmpFile& f) { f.compression = kBiRle8; })),
     kNotValid},
    {"Rle4OfEightBits", bytes_of(plain_with([](BmpFile& f) {
       f.bits = 8;
       f.compression = kBiRle4;
     })),
     kNotValid},
    {"BitFieldsOfTwentyFourBits", bytes_of(plain_with([](BmpFile& f) {
       f.compression = kBiBitFields;
       f.masks = {0xFF0000, 0xFF00, 0xFF};
     })),
     kNotValid},
    {"BitFieldsCodeInAnOs2Header",  // there it means Huffman coding
     bytes_of(plain_with([](BmpFile& f) {
       f.header_size = 64;
       f.bits = 32;
       f.compression = kBiBitFields;
       f.masks = {0xFF0000, 0xFF00, 0xFF};
     })),
     kNotValid},
    {"MaskWithAHole", bytes_of(plain_with([](BmpFile& f) {
       f.bits = 32;
       f.compression = kBiBitFields;
       // Bits 20 to 23 and 12 to 15 of the first mask are set with 16 to 19 clear between them; a
       // mask has to be one unbroken run of bits.
       f.masks = {0xF0F000, 0xFF00, 0xFF};
     })),
     kNotValid},
    {"NegativeWidth", bytes_of(plain_with([](BmpFile& f) { f.width = -2; })), kNotValid},
    {"SmallestWidth", bytes_of(plain_with([](BmpFile& f) { f.width = INT_MIN; })), kNotValid},
    {"TopDownRle",
     bytes_of({.width = 1,
               .height = -1,
               .bits = 8,
               .compression = kBiRle8,
               .palette = {kRed},
               .pixels = {1, 0, 0, 1}}),
     kNotValid},
    {"PixelOffsetInsideTheHeader", bytes_of(plain_with([](BmpFile& f) { f.pixel_offset = 40; })),
     kNotValid},
    {"PixelOffsetPastTheEnd", bytes_of(plain_with([](BmpFile& f) { f.pixel_offset = 5000; })),
     kStreamReadError},
    {"PixelsCutShort", plain_cut_to(bytes_of(kPlain).size() - 3), kStreamReadError},
    {"MasksCutShort",
     [] {
       std::vector<std::uint8_t> bytes = bytes_of(plain_with([](BmpFile& f) {
         f.bits = 16;
         f.compression = kBiBitFields;
         f.masks = {0xF800, 0x07E0, 0x001F};
       }));
       // Keeps both headers and 6 of the 12 mask bytes, so the file ends in the middle of the
       // second mask.
       bytes.resize(14 + 40 + 6);
       return bytes;
     }(),
     kStreamReadError},
    {"RleWithoutItsEnd", rle8_row(2, {2, 0}), kStreamReadError},
    {"RleStoredPixelsCutShort", rle8_row(8, {0, 4, 0, 0}), kStreamReadError},
    {"RleMoveCutShort", rle8_row(8, {0, 2, 1}), kStreamReadError},
    // A huge header in a tiny file fails on its size before any pixel memory is taken.
    {"HugeDimensions", plain_of_size(100000, 100000), too_large("100000 x 100000")},
    {"SideLongerThanSixteenBits", plain_of_size(65536, 1), too_large("65536 x 1")},
    {"MorePixelsThanAllowed", plain_of_size(20001, 20000), too_large("20001 x 20000")},
    {"TallestTopDown", plain_of_size(2, INT_MIN), too_large("2 x 2147483648")},
    // The largest sizes allowed pass the bound and then miss their pixels.
    {"LargestPictureWithoutPixels", plain_of_size(20000, 20000, 1), kStreamReadError},
    {"LongestSideWithoutPixels", plain_of_size(65535, 1), kStreamReadError},
};

INSTANTIATE_TEST_SUITE_P(Files, BmpReaderDamaged, testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

class BmpFileReading : public testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so different tests of this fixture can
    // run at the same time without deleting each other's files.
    directory_ = std::filesystem::temp_directory_path() /
                 ("trazel_bmp_" +
                  std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(directory_);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  std::filesystem::path directory_;
};

TEST_F(BmpFileReading, ReadsTheWholeFile) {
  const std::string path = (directory_ / "chart.bmp").string();
  const std::vector<std::uint8_t> bytes = bytes_of(kPlain);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read back.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  const Bitmap bitmap = read_bmp_file(path);
  EXPECT_EQ(bitmap.width, 2);
  EXPECT_EQ(bitmap.height, 2);
  // The second stored row is the top one, and its first bytes 7, 8, 9 are blue, green and red,
  // hence 0x090807.
  EXPECT_THAT(bitmap.pixels,
              ElementsAreArray({0xFF090807u, 0xFF0C0B0Au, 0xFF030201u, 0xFF060504u}));
}

// Over a megabyte of rows, so that the file is read in several parts; 701 pixels leave three
// at the end of each row beside the groups of four.
TEST_F(BmpFileReading, LargePictureReadInParts) {
  constexpr int kWidth = 701;
  constexpr int kHeight = 600;
  // 701 x 3 = 2103 bytes, rounded up to a multiple of four.
  constexpr int kStride = 2104;
  // Depends on both column and row, so a shifted or swapped row shows up. Column 300 of stored row
  // 5 gives 0x2C (300 - 256), 0x05 and 0x31 (305 - 256), that is 0x2C0531.
  const auto colour = [](int x, int stored_row) {
    return static_cast<std::uint32_t>((x & 0xFF) << 16 | (stored_row & 0xFF) << 8 |
                                      ((x + stored_row) & 0xFF));
  };
  for (const bool top_down : {false, true}) {
    BmpFile file{.width = kWidth, .height = top_down ? -kHeight : kHeight, .bits = 24};
    file.pixels.resize(static_cast<std::size_t>(kStride) * kHeight);
    for (int row = 0; row < kHeight; ++row) {
      for (int x = 0; x < kWidth; ++x) {
        std::uint8_t* stored = &file.pixels[static_cast<std::size_t>(row) * kStride + x * 3];
        const std::uint32_t rgb = colour(x, row);
        stored[0] = rgb & 0xFF;
        stored[1] = (rgb >> 8) & 0xFF;
        stored[2] = (rgb >> 16) & 0xFF;
      }
    }
    const std::vector<std::uint8_t> bytes = bytes_of(file);
    const std::string path = (directory_ / "large.bmp").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));

    const Bitmap bitmap = read_bmp_file(path);
    ASSERT_EQ(bitmap.width, kWidth);
    ASSERT_EQ(bitmap.height, kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
      // Picture rows count from the top, so in the bottom-up file row 0 is stored row 599.
      const int stored_row = top_down ? y : kHeight - 1 - y;
      for (int x = 0; x < kWidth; ++x)
        wrong += bitmap.at(x, y) != (0xFF000000u | colour(x, stored_row));
    }
    EXPECT_EQ(wrong, 0) << (top_down ? "top-down" : "bottom-up");

    // The last row's one byte of padding may go, not a byte of its pixels.
    std::filesystem::resize_file(path, bytes.size() - 2);
    EXPECT_THAT([&] { read_bmp_file(path); }, ThrowsMessage<Failure>(kStreamReadError));
  }
}

TEST_F(BmpFileReading, MissingFileNamesItsPath) {
  const std::string path = (directory_ / "missing.bmp").string();
  EXPECT_THAT([&] { read_bmp_file(path); }, ThrowsMessage<Failure>("Cannot open file " + path));
}

// Some systems let a directory be opened for reading and fail only on the first read, so a
// successful open is not enough; the message must still be that of a file that cannot be opened.
TEST_F(BmpFileReading, DirectoryCannotBeOpened) {
  const std::string path = directory_.string();
  EXPECT_THAT([&] { read_bmp_file(path); }, ThrowsMessage<Failure>("Cannot open file " + path));
}

}  // namespace
}  // namespace trazel
