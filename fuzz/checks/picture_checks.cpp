#include "fuzz/checks/picture_checks.h"

#include <algorithm>
#include <cstdint>

#include "fuzz/checks/property.h"
#include "platform/picture_limits.h"

namespace trazel::fuzz {

void require_sound_bitmap(const Bitmap& bitmap, const std::string& reader) {
  const std::string size = std::to_string(bitmap.width) + " x " + std::to_string(bitmap.height);
  require(bitmap.width >= 0 && bitmap.height >= 0 && bitmap.width <= kMaxPictureSide &&
              bitmap.height <= kMaxPictureSide &&
              std::int64_t{bitmap.width} * bitmap.height <= kMaxPicturePixels,
          reader + " gave a picture of " + size + " pixels, beyond the bound");
  require(bitmap.pixels.size() == static_cast<std::size_t>(bitmap.width) * bitmap.height,
          reader + " gave " + std::to_string(bitmap.pixels.size()) + " pixels for " + size);
  require(std::all_of(bitmap.pixels.begin(), bitmap.pixels.end(),
                      [](std::uint32_t pixel) { return pixel >> 24 == 0xFF; }),
          reader + " gave a pixel that is not opaque");
}

bool is_picture_size_message(const std::string& message) {
  return message.starts_with("Picture size is not valid (") ||
         message.starts_with("Picture is too large (");
}

}  // namespace trazel::fuzz
