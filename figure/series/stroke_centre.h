#pragma once

#include <functional>

#include "engine/color.h"
#include "figure/series/stroke_colour.h"

namespace trazel {

// The row of the stroke's centre in the column, to a tenth of a pixel: the mean row of
// the unbroken run of curve pixels that holds (column, row), each row weighted by its
// pixel's coverage. Rows count as whole numbers at their pixels' centres. The run goes on
// under a line that crosses it (a few pixels of other ink between the stroke's), and ends
// at the background. It stays strictly between the rows top and bottom. pixel_at reads
// the picture.
double stroke_centre(const std::function<Color(int x, int y)>& pixel_at, const StrokeColour& colour,
                     int column, int row, int top, int bottom);

}  // namespace trazel
