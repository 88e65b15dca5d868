#pragma once

#include <vector>

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/series/pixel_box.h"

namespace trazel {

struct SeriesColour {
  Color colour;     // the series' own, full colour (what a user would type as --colour)
  long pixels = 0;  // how many pixels inside the area it holds, its blends included
};

// Every series drawn strictly inside the frame, most pixels first, found by colour.
//
// A stroke's anti-aliased edge and a lossy copy's noise leave many colours for one series,
// nearly all of them blends of its colour with the background (StrokeColour), so the
// colours are grouped by the blend line they lie on, and a group whose pixels mostly lie
// against a fuller group's (the blends of two crossing series, what JPEG leaves of a
// stroke's hue) belongs to it. Not every colour is a series: gridlines and reference lines
// cover a row or a column, text and tick marks are small shapes of uneven size, a legend's
// frame is a box; a series is a curve across a tenth of the area or more, or markers of one
// size spread over it. Pixels inside `left_out` (a legend's box) are not looked at.
// `background` is the plot area's colour (background_colour).
std::vector<SeriesColour> series_colours(PictureCanvas& canvas, const PlotFrame& frame,
                                         Color background, const std::vector<PixelBox>& left_out);

}  // namespace trazel
