#pragma once

#include "engine/picture_canvas.h"
#include "engine/stroke_colour.h"

namespace trazel {

// The row of the stroke's centre in the column, to a tenth of a pixel: the mean row of
// the unbroken run of curve pixels that holds (column, row), each row weighted by its
// pixel's coverage. Rows count as whole numbers at their pixels' centres. The run
// stays strictly between the rows top and bottom.
double stroke_centre(PictureCanvas& canvas, const StrokeColour& colour, int column, int row,
                     int top, int bottom);

}  // namespace trazel
