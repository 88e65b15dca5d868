#pragma once

#include <cstdint>
#include <vector>

#include "platform/bitmap.h"

namespace trazel {

// The bytes of a 24-bit Windows bitmap file of the picture: rows bottom first,
// each padded to a multiple of four bytes.
std::vector<std::uint8_t> encode_bmp24(const Bitmap& picture);

}  // namespace trazel
