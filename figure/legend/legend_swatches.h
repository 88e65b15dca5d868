#pragma once

#include <vector>

#include "engine/color.h"
#include "figure/legend/legend_pixels.h"
#include "figure/series/pixel_box.h"

namespace trazel {

// A marker or box smaller than this is a dot of a dotted line or noise.
inline constexpr int kLeastSwatchSide = 4;
// A marker or box may be this many times as wide as tall, or as tall as wide.
inline constexpr int kSwatchBoxAspect = 2;

// A small patch of one colour that may stand for a series in a legend.
struct Swatch {
  PixelBox box;
  Color colour;       // its core's colour: the mean of its most saturated pixels
  bool line;          // a short horizontal line sample, maybe with a marker on it
  bool grey = false;  // black or grey, as text is: told from a glyph only by what is beside it
};

// The patches of colour (pixels of kSwatchChroma or more, standing out from the background,
// joined at corners) shaped as a legend draws its samples: a short line sample, a marker or a
// small filled box, no larger than `longest` pixels. Curves, filled areas and text are left out.
std::vector<Swatch> find_swatches(const LegendPixels& pixels, Color background, int longest);

}  // namespace trazel
