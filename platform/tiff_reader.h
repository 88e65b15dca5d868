#pragma once

#include <cstdint>
#include <span>
#include <utility>

#include "platform/bitmap.h"

namespace trazel {

// Reads the first page of a TIFF through libtiff's RGBA reader (every photometric and
// compression it knows, CCITT fax included); alpha is laid over white. Throws Failure "Not a
// valid TIFF picture", "TIFF picture of a kind that cannot be read (<why>)" or the
// picture-size message. Strips the library cannot decode are left white, as its own tools do.
Bitmap decode_tiff(std::span<const std::uint8_t> bytes);

// The first page's sides as its directory gives them, without decoding; throws as decode_tiff.
std::pair<std::uint32_t, std::uint32_t> read_tiff_size(std::span<const std::uint8_t> bytes);

}  // namespace trazel
