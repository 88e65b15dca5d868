#pragma once

#include <functional>

namespace trazel {

enum class EllipsePart { Outline, Fill };

// The one rasterizer for every canvas, so all canvases draw the same marker.
// Calls plot for each pixel of the ellipse in the box from (left, top) to
// (right, bottom), right and bottom excluded; outline pixels take the pen colour,
// fill pixels the fill colour. Nothing is plotted for an empty box.
void for_each_ellipse_pixel(int left, int top, int right, int bottom,
                            const std::function<void(int x, int y, EllipsePart part)>& plot);

}  // namespace trazel
