#pragma once

#include <cstdint>
#include <vector>

namespace trazel {

// A decoded picture: rows top first, each pixel 0xFFRRGGBB (the layout of
// QImage::Format_RGB32, so the window can show the pixels without a copy).
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  // Decoded from a lossy encoding (JPEG, lossy WebP): the colours are not the ones drawn, each
  // pixel's chroma spread over its neighbours'.
  bool lossy = false;

  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

inline constexpr std::uint32_t rgb32(int red, int green, int blue) {
  return 0xFF000000u | (static_cast<std::uint32_t>(red & 0xFF) << 16) |
         (static_cast<std::uint32_t>(green & 0xFF) << 8) | static_cast<std::uint32_t>(blue & 0xFF);
}

}  // namespace trazel
