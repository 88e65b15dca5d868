#pragma once

#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/series/stroke_colour.h"

namespace trazel {

// A symbol's centre in picture pixels, a pixel's centre at whole numbers.
struct MarkerCentre {
  double x = 0;
  double y = 0;
};

struct MarkerReading {
  double size = 0;                    // the symbols' common width in pixels
  std::vector<MarkerCentre> centres;  // left to right, then top to bottom
};

// A series drawn as symbols (scatter markers), one point per symbol: the series' pixels
// strictly inside the frame, read as repeated symbols of one size. Symbols that touch are
// told apart by that size; a line joining them (of the same colour) is left out where it
// is thinner than the symbols. Nothing when the pixels are not repeated symbols of one
// size (a plain line, or shapes of many sizes): the caller then traces a line.
std::optional<MarkerReading> read_markers(PictureCanvas& canvas, const PlotFrame& frame,
                                          const StrokeColour& colour);

}  // namespace trazel
