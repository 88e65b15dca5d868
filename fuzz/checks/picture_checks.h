#pragma once

#include <string>

#include "platform/bitmap.h"

namespace trazel::fuzz {

// A decoded picture within the size bound, one opaque 0xFFRRGGBB pixel per place.
void require_sound_bitmap(const Bitmap& bitmap, const std::string& reader);

// A message of the size bound: negative sides or a picture too large.
bool is_picture_size_message(const std::string& message);

}  // namespace trazel::fuzz
