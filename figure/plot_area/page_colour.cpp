/*
 * Tallies exact colours along a one-pixel ring set in by the border's width, and picks the
 * commonest.
 */
#include "figure/plot_area/page_colour.h"

#include <algorithm>
#include <unordered_map>

namespace trazel {

int border_width(int width, int height) { return std::max(2, std::min(width, height) / 100); }

Color page_colour(PictureCanvas& canvas, int width, int height) {
  // Capped at half of each side, so the inset stays inside a tiny picture.
  const int inset = std::min({border_width(width, height), width / 2, height / 2});
  std::unordered_map<Color, long> counts;
  const auto count = [&](int x, int y) { ++counts[canvas.pixel(x, y)]; };
  for (int x = inset; x < width - inset; ++x) {
    count(x, inset);
    count(x, height - 1 - inset);
  }
  for (int y = inset; y < height - inset; ++y) {
    count(inset, y);
    count(width - 1 - inset, y);
  }
  const auto commonest = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
    // Equal counts go to the greater colour value, so the map's unspecified order cannot change
    // the result.
    return a.second < b.second || (a.second == b.second && a.first < b.first);
  });
  return commonest == counts.end() ? kWhite : commonest->first;
}

}  // namespace trazel
