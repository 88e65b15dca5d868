#pragma once

#include <cstdint>

namespace trazel {

// A pixel colour as the picture layer reports it: 0x00BBGGRR, red in the low byte.
using Color = std::uint32_t;

// What a read outside the picture gives; it equals no pixel colour.
inline constexpr Color kNoColor = 0xFFFFFFFFu;
inline constexpr Color kWhite = 0x00FFFFFFu;
inline constexpr Color kBlack = 0x00000000u;
inline constexpr Color kYellow = 0x0000FFFFu;

constexpr int red_of(Color c) { return static_cast<int>(c & 0xFFu); }
constexpr int green_of(Color c) { return static_cast<int>((c >> 8) & 0xFFu); }
constexpr int blue_of(Color c) { return static_cast<int>((c >> 16) & 0xFFu); }

constexpr Color make_color(int red, int green, int blue) {
  return static_cast<Color>(red & 0xFF) | (static_cast<Color>(green & 0xFF) << 8) |
         (static_cast<Color>(blue & 0xFF) << 16);
}

}  // namespace trazel
