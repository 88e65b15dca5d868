#pragma once

#include <cstdint>
#include <span>

#include "platform/bitmap.h"

namespace trazel {

// Reads the first frame of a GIF at its place on the logical screen; its transparent pixels and
// the screen around it are white, and colour indices past the palette black. Throws Failure
// "Not a valid GIF picture" or the picture-size message.
Bitmap decode_gif(std::span<const std::uint8_t> bytes);

}  // namespace trazel
