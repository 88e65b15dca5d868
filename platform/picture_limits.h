#pragma once

#include <cstdint>

namespace trazel {

// The largest picture the program takes: 400 million pixels (1.6 GB decoded,
// e.g. 20000 x 20000), and no side longer than the 16 bits a position is kept in.
inline constexpr std::int64_t kMaxPicturePixels = 400'000'000;
inline constexpr std::int64_t kMaxPictureSide = 65535;

// Throws Failure naming the width and height when a picture of that size would
// not fit; called before any pixel memory is allocated.
void check_picture_size(std::int64_t width, std::int64_t height);

}  // namespace trazel
