#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace trazel {

// The bytes of an 8-bit RGB PNG file of the picture. Throws Failure "Out of memory"
// when libpng cannot encode it.
std::vector<std::uint8_t> encode_png(const Bitmap& picture);

}  // namespace trazel
