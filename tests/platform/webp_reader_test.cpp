/*
 * Checks the WebP decoder against pictures encoded in memory by libwebp and against broken files.
 * The broken ones are a real encoding cut short or RIFF containers put together by riff from
 * hand-written chunks. Good pictures are compared by pixels or by the lossy flag, broken ones by
 * the exact message of the Failure thrown.
 */
#include "platform/webp_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/failure.h"
#include "tests/support/picture_encoders.h"

namespace trazel {
namespace {

TEST(WebpReader, AlphaIsLaidOverWhite) {
  // Transparent pixels hold red, so a reader that dropped the alpha would show red.
  const std::vector<std::uint8_t> rgba = {255, 0, 0,   0,   0,  0,  0,  128,  //
                                          0,   0, 255, 255, 10, 20, 30, 255};
  const Bitmap bitmap = decode_webp(encode_webp_lossless(2, 2, rgba));
  ASSERT_EQ(bitmap.width, 2);
  ASSERT_EQ(bitmap.height, 2);
  EXPECT_EQ(bitmap.pixels, (std::vector<std::uint32_t>{rgb32(255, 255, 255), rgb32(127, 127, 127),
                                                       rgb32(0, 0, 255), rgb32(10, 20, 30)}));
}

TEST(WebpReader, TellsWhetherThePixelsComeFromALossyEncoding) {
  // Every byte is 200, alpha included, so both encodings carry partial transparency.
  const std::vector<std::uint8_t> rgba(4 * 16 * 16, 200);
  EXPECT_FALSE(decode_webp(encode_webp_lossless(16, 16, rgba)).lossy);
  EXPECT_TRUE(decode_webp(encode_webp_lossy(16, 16, rgba)).lossy);
}

// A RIFF file of the given chunks.
std::vector<std::uint8_t> riff(const std::string& chunks) {
  std::string bytes = "RIFF";
  // The RIFF size leaves out the tag and the size field but counts the four bytes of "WEBP", so a
  // file without chunks says 4.
  const std::size_t size = chunks.size() + 4;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>(size >> (8 * i));
  bytes += "WEBP" + chunks;
  return {bytes.begin(), bytes.end()};
}

// The extended header of an animation on a canvas of the given sides, with no frame after it.
std::string animation_header(int width, int height) {
  // The length 12 is passed because the literal holds zero bytes, at which a plain C string would
  // end. The payload size 0x0A covers 4 bytes of flags and two sides of 3 bytes; flag 0x02 marks
  // an animation.
  std::string chunk = std::string("VP8X\x0A\0\0\0\x02\0\0\0", 12);
  // Sides are stored less one in 24 bits, low byte first: 30000 becomes 29999, or 2F 75 00.
  for (const int side : {width - 1, height - 1}) {
    for (int i = 0; i < 3; ++i) chunk += static_cast<char>(side >> (8 * i));
  }
  return chunk;
}

TEST(WebpReader, BrokenFilesFailWithTheirMessage) {
  std::vector<std::uint8_t> cut = encode_webp_lossless(2, 2, std::vector<std::uint8_t>(16, 90));
  cut.resize(cut.size() / 2);
  // 30000 x 30000 is 900 million pixels, so the last case breaks the bound on the area while each
  // side is within its own.
  const struct {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  } cases[] = {
      {"no chunk", riff(""), "Not a valid WebP picture"},
      {"an unknown chunk", riff(std::string("XYZW\4\0\0\0abcd", 12)), "Not a valid WebP picture"},
      {"the picture cut in half", cut, "Not a valid WebP picture"},
      {"an animation without frames", riff(animation_header(100, 100)), "Not a valid WebP picture"},
      {"a canvas past the size bound", riff(animation_header(30000, 30000)),
       "Picture is too large (30000 x 30000 pixels); at most 400000000 pixels and 65535 on a "
       "side"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { decode_webp(c.bytes); }, testing::ThrowsMessage<Failure>(c.message))
        << c.what;
  }
}

}  // namespace
}  // namespace trazel
