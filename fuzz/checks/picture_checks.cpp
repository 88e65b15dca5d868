/*
 * Sets the common terms on which the picture checks judge a decoded bitmap, skip an input and
 * accept a failure. The header probes only find the declared size and hand it to too_slow_to_fuzz;
 * when they cannot read one they answer false, so the input still reaches the decoder and its
 * failure gets checked.
 */
#include "fuzz/checks/picture_checks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/failure.h"
#include "fuzz/checks/property.h"
#include "platform/jpeg_reader.h"
#include "platform/little_endian.h"
#include "platform/picture_limits.h"

namespace trazel::fuzz {
namespace {

constexpr std::int64_t kMaxFuzzedPixels = 1 << 20;

// A side of the core header is 16-bit unsigned, of every later kind 32-bit signed.
std::int64_t side(FuzzInput bytes, std::size_t at, bool core) {
  // The signed cast must come before the widening: 0xFFFFFFFE has to give -2, not 4294967294.
  return core ? std::int64_t{read_le16(bytes, at)}
              : std::int64_t{static_cast<std::int32_t>(read_le32(bytes, at))};
}

}  // namespace

void require_sound_bitmap(const Bitmap& bitmap, const std::string& reader) {
  const std::string size = std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height);
  require(bitmap.width >= 0 && bitmap.height >= 0 && bitmap.width <= kMaxPictureSide &&
              bitmap.height <= kMaxPictureSide &&
              std::int64_t{bitmap.width} * bitmap.height <= kMaxPicturePixels,
          reader + " gave a picture of " + size + " pixels, beyond the bound");
  // Relies on the check above having ruled out negative sides, which this cast would turn into
  // huge values.
  require(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height,
          reader + " gave " + std::to_string(bitmap.pixels.size()) + " pixels for " + size);
  require(std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                      [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }),
          reader + " gave a pixel that is not opaque");
}

bool too_slow_to_fuzz(std::int64_t width, std::int64_t height) {
  // Sides within signed 32 bits cannot overflow this product, as 2^31 * 2^31 is 2^62.
  const std::int64_t pixels = width * height;
  // A picture of 1024 x 1024 has exactly kMaxFuzzedPixels and still runs.
  return width >= 0 && height >= 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         pixels > kMaxFuzzedPixels && pixels <= kMaxPicturePixels;
}

// The core header (12 bytes) holds 16-bit sides, every later kind 32-bit signed ones, a
// negative height meaning rows top first.
bool bmp_too_slow_to_fuzz(FuzzInput bytes) {
  constexpr std::size_t kHeaderAt = 14;
  // These 26 bytes cover the wider layout too, with the width at 18 to 21 and the height at 22 to
  // 25.
  if (bytes.size() < kHeaderAt + 12) return false;
  const bool core = read_le32(bytes, kHeaderAt) == 12;
  const std::size_t side_length = core ? 2 : 4;
  const std::int64_t width = side(bytes, kHeaderAt + 4, core);
  const std::int64_t height = side(bytes, kHeaderAt + 4 + side_length, core);
  // The height is already 64 bits wide, so even -2^31 has an absolute value.
  return too_slow_to_fuzz(width, std::abs(height));
}

bool jpeg_too_slow_to_fuzz(FuzzInput bytes) {
  try {
    const JpegPicture header(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    return too_slow_to_fuzz(header.width(), header.height());
  } catch (const Failure&) {
    return false;
  }
}

bool is_picture_size_failure(FailureCode code) {
  return code == FailureCode::PictureSizeNotValid || code == FailureCode::PictureTooLarge;
}

}  // namespace trazel::fuzz
