/*
 * Checks the GIF decoder on pictures built in memory: encode_gif turns frames of palette indices
 * into file bytes, and decode_gif turns those back into pixels to compare. Screen areas that the
 * first frame leaves uncovered or transparent must be white, and later frames must have no effect.
 * Broken or oversized input, partly put together byte by byte here, must throw a Failure with the
 * exact message.
 */
#include "platform/gif_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/failure.h"
#include "tests/support/picture_encoders.h"

namespace trazel {
namespace {

constexpr std::uint32_t kWhite = rgb32(255, 255, 255);
constexpr std::uint32_t kRed = rgb32(255, 0, 0);
constexpr std::uint32_t kGreen = rgb32(0, 255, 0);
constexpr std::uint32_t kBlue = rgb32(0, 0, 255);
// Index 3 is black in the file; a reader that ignores transparency shows it.
const std::vector<std::uint32_t> kPalette = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};

// A 3 x 9 frame, one colour a row in turn, so rows put in the wrong place show.
GifFrame striped_frame(bool interlaced) {
  // Left 1, top 0, 3 wide and 9 high, so column 0 of a screen 4 wide stays uncovered.
  GifFrame frame{1, 0, 3, 9, {}, interlaced};
  // Interlacing stores the rows in the order 0, 8, 4, 2, 6, 1, 3, 5, 7. A reader that took them as
  // they come would show red, blue, green at the top instead of red, green, blue.
  for (int y = 0; y < 9; ++y) frame.indices.insert(frame.indices.end(), 3, y % 3);
  return frame;
}

TEST(GifReader, AnInterlacedFrameGivesTheSamePixelsAsAPlainOne) {
  const Bitmap plain = decode_gif(encode_gif(4, 9, kPalette, {striped_frame(false)}));
  const Bitmap interlaced = decode_gif(encode_gif(4, 9, kPalette, {striped_frame(true)}));
  ASSERT_EQ(plain.width, 4);
  ASSERT_EQ(plain.height, 9);
  EXPECT_EQ(interlaced.pixels, plain.pixels);
  const std::uint32_t by_row[] = {kRed, kGreen, kBlue};
  for (int y = 0; y < 9; ++y) {
    EXPECT_EQ(plain.at(0, y), kWhite) << "left of the frame, row " << y;
    EXPECT_EQ(plain.at(2, y), by_row[y % 3]) << "row " << y;
  }
}

TEST(GifReader, TransparentPixelsAndTheScreenAroundTheFrameAreWhite) {
  // The last value marks index 3 as transparent, so of the frame's two pixels only the one at (2,
  // 1) shows, in red.
  GifFrame frame{1, 1, 2, 1, {3, 0}, false, 3};
  const Bitmap bitmap = decode_gif(encode_gif(4, 3, kPalette, {frame}));
  const std::vector<std::uint32_t> expected = {kWhite, kWhite, kWhite, kWhite,  //
                                               kWhite, kWhite, kRed,   kWhite,  //
                                               kWhite, kWhite, kWhite, kWhite};
  EXPECT_EQ(bitmap.pixels, expected);
}

TEST(GifReader, OnlyTheFirstFrameCounts) {
  const GifFrame red{0, 0, 2, 2, {0, 0, 0, 0}};
  const GifFrame blue{0, 0, 2, 2, {2, 2, 2, 2}};
  const Bitmap bitmap = decode_gif(encode_gif(2, 2, kPalette, {red, blue}));
  EXPECT_EQ(bitmap.pixels, std::vector<std::uint32_t>(4, kRed));
}

TEST(GifReader, AFrameReachingPastTheScreenIsCut) {
  // Placed at (1, 1) on a 2 x 2 screen, only the frame's first index lands inside; the other three
  // fall off the right or bottom edge.
  const GifFrame frame{1, 1, 2, 2, {0, 1, 2, 0}};
  const Bitmap bitmap = decode_gif(encode_gif(2, 2, kPalette, {frame}));
  EXPECT_EQ(bitmap.pixels, (std::vector<std::uint32_t>{kWhite, kWhite, kWhite, kRed}));
}

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// The logical screen's descriptor: sides, no palette.
std::string header(int width, int height) {
  std::string bytes = "GIF89a";
  for (const int side : {width, height}) {
    // Sides are stored low byte first: 4 becomes 04 00.
    bytes += static_cast<char>(side & 0xFF);
    bytes += static_cast<char>(side >> 8);
  }
  // The explicit length keeps the zero bytes, which would otherwise end the string at once.
  return bytes + std::string("\0\0\0", 3);
}

TEST(GifReader, BrokenFilesFailWithTheirMessage) {
  const std::vector<std::uint8_t> good = encode_gif(4, 9, kPalette, {striped_frame(false)});
  const std::vector<std::uint8_t> cut(good.begin(), good.end() - 12);
  // A frame's descriptor: at 0,0, the given sides, no palette.
  const auto frame = [](int width, int height) {
    // Starting from a std::string makes each + append one byte. The closing 2 is no longer the
    // descriptor but the LZW minimum code size that opens the pixel data.
    return std::string(",\0\0\0\0", 5) + static_cast<char>(width & 0xFF) +
           static_cast<char>(width >> 8) + static_cast<char>(height & 0xFF) +
           static_cast<char>(height >> 8) + std::string("\0\2", 2);
  };
  // 65535 x 65535 is 4294836225 pixels, so the pixel bound refuses it although each side is just
  // within its own. Those inputs hold no pixel data, so the size has to be refused before any is
  // read.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"the signature alone", bytes_of("GIF89a"), "Not a valid GIF picture"},
      {"no frame before the end", bytes_of(header(4, 4) + ";"), "Not a valid GIF picture"},
      {"a frame without any palette", bytes_of(header(4, 4) + frame(4, 4)),
       "Not a valid GIF picture"},
      {"the last rows cut off", cut, "Not a valid GIF picture"},
      {"a screen past the size bound", bytes_of(header(65535, 65535)),
       "Picture is too large (65535 x 65535 pixels); at most 400000000 pixels and 65535 on a "
       "side"},
      {"a frame past the size bound on a small screen",
       bytes_of(header(4, 4) + frame(65535, 65535)),
       "Picture is too large (65535 x 65535 pixels); at most 400000000 pixels and 65535 on a "
       "side"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { decode_gif(c.bytes); }, testing::ThrowsMessage<Failure>(c.message)) << c.what;
  }
}

}  // namespace
}  // namespace trazel
