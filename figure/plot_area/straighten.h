#pragma once

#include "engine/memory_canvas.h"
#include "engine/picture_canvas.h"
#include "figure/plot_area/turn_finder.h"

namespace trazel {

// The picture as it lay before it was turned about its middle: each pixel taken where the
// turn put it, between the four pixels around that place, and white where it fell outside the
// picture. Of the picture's size, so the corners that the turn brought in are cut off.
MemoryCanvas straighten(PictureCanvas& canvas, int width, int height, const Turn& turn);

}  // namespace trazel
