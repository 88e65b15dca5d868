/*
 * Copies a canvas into an array of colours, row after row, and averages the strongest pixels of a
 * patch, given as indices into that array, into one colour.
 */
#include "figure/legend/legend_pixels.h"

#include <algorithm>

namespace trazel {

LegendPixels::LegendPixels(PictureCanvas& canvas, int picture_width, int picture_height)
    : width(picture_width), height(picture_height) {
  colours.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) colours.push_back(canvas.pixel(x, y));
  }
}

Color core_colour(const LegendPixels& pixels, const std::vector<int>& members,
                  const std::function<int(Color)>& strength) {
  int most = 0;
  for (const int i : members) most = std::max(most, strength(pixels.colours[i]));
  long red = 0, green = 0, blue = 0, count = 0;
  for (const int i : members) {
    const Color c = pixels.colours[i];
    // With a strongest of 200, pixels from 180 up are averaged. As long as no strength is
    // negative, the strongest pixel passes, so `count` is zero only for empty `members`.
    if (strength(c) * 10 < most * 9) continue;
    red += red_of(c);
    green += green_of(c);
    blue += blue_of(c);
    ++count;
  }
  return make_color(static_cast<int>(red / count), static_cast<int>(green / count),
                    static_cast<int>(blue / count));
}

}  // namespace trazel
