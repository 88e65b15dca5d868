/*
 * Splits a picture into its dark shapes by flood fill. A threshold set from the picture's own
 * darkest pixel decides what is ink, and each shape grows from the first such pixel met row by
 * row. Cores therefore come ordered by their topmost row, not from left to right.
 */
#include "figure/axes/glyph_cores.h"

#include <algorithm>

namespace trazel {
namespace {

// Ink counts as core when it lies in the darker part of the range from the picture's darkest
// grey to white.
constexpr int kCoreInk = 153;

}  // namespace

std::vector<std::vector<std::pair<int, int>>> glyph_cores(const GreyPicture& picture) {
  std::vector<std::vector<std::pair<int, int>>> cores;
  if (picture.pixels.empty()) return cores;
  std::vector<bool> seen(picture.pixels.size(), false);
  const int darkest = *std::min_element(picture.pixels.begin(), picture.pixels.end());
  // A darkest grey of 55 gives 55 + 200 * 153 / 255 = 175. In an all-white picture the limit is
  // 255, which no pixel is below, so no core is found.
  const int limit = darkest + (255 - darkest) * kCoreInk / 255;
  const auto take = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
    if (picture.pixels[i] >= limit || seen[i]) return false;
    seen[i] = true;
    return true;
  };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!take(x, y)) continue;
      std::vector<std::pair<int, int>> core = {{x, y}};
      // The core is its own queue: pixels appended here are visited later in the same loop. It
      // goes by index and copies each pair, since appending may move the vector's storage.
      for (std::size_t next = 0; next < core.size(); ++next) {
        const auto [px, py] = core[next];
        for (int ny = std::max(0, py - 1); ny <= std::min(picture.height - 1, py + 1); ++ny) {
          for (int nx = std::max(0, px - 1); nx <= std::min(picture.width - 1, px + 1); ++nx) {
            if (take(nx, ny)) core.emplace_back(nx, ny);
          }
        }
      }
      cores.push_back(std::move(core));
    }
  }
  return cores;
}

}  // namespace trazel
