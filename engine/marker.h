#pragma once

#include "engine/picture_canvas.h"
#include "engine/pixel_point.h"

namespace trazel {

// The ellipse drawn around a point: the box (x - 3, y - 3) to (x + 3, y + 3),
// with the canvas's current fill and pen.
void draw_marker(PictureCanvas& canvas, PixelPoint point);

}  // namespace trazel
