#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/color.h"
#include "engine/picture_canvas.h"

namespace trazel {

// The picture's pixels read once: the legend's search looks at each many times.
struct LegendPixels {
  int width = 0;
  int height = 0;
  std::vector<Color> colours;  // row after row

  LegendPixels(PictureCanvas& canvas, int picture_width, int picture_height);

  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  Color at(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
};

// How far a colour is from grey: its largest channel less its smallest.
constexpr int chroma(Color c) {
  const int r = red_of(c), g = green_of(c), b = blue_of(c);
  const int most = r > g ? (r > b ? r : b) : (g > b ? g : b);
  const int least = r < g ? (r < b ? r : b) : (g < b ? g : b);
  return most - least;
}

// A series is drawn in a colour, its legend's text in black, grey or white: a pixel with at
// least this chroma belongs to a swatch, one with less may be text. JPEG's blur leaves grey
// text's edges some chroma, below this.
inline constexpr int kSwatchChroma = 32;

constexpr int lightness(Color c) {
  return (red_of(c) * 30 + green_of(c) * 59 + blue_of(c) * 11) / 100;
}

// Text, or a black or grey swatch, stands out from the fill behind it by at least this much
// lightness; its anti-aliased edge by less, which the picture keeps only beside the cores.
inline constexpr int kInkContrast = 72;

constexpr bool is_ink(Color c, int fill_lightness) {
  const int contrast = lightness(c) - fill_lightness;
  return c != kNoColor && chroma(c) < kSwatchChroma &&
         (contrast < 0 ? -contrast : contrast) >= kInkContrast;
}

// The mean colour of a swatch's core: its pixels within a tenth of the strongest one's
// `strength` (chroma, or contrast with the fill), as its anti-aliased edge is a blend with the
// background.
Color core_colour(const LegendPixels& pixels, const std::vector<int>& members,
                  const std::function<int(Color)>& strength);

}  // namespace trazel
