#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "platform/bitmap.h"

namespace trazel {

// Reads a lossy or lossless WebP, or the first frame of an animated one on its canvas; alpha is
// laid over white. Throws Failure "Not a valid WebP picture" or the picture-size message.
Bitmap decode_webp(std::span<const std::uint8_t> bytes);

// The picture's (or canvas's) sides as its header gives them, without decoding; throws as
// decode_webp.
std::pair<int, int> read_webp_size(std::span<const std::uint8_t> bytes);

}  // namespace trazel
