#pragma once

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"

namespace trazel {

// The colour most pixels inside the frame have, counted on an even spread of at most
// about 65536 of them: the plot's background, over which lines are drawn. White for a
// frame with nothing inside.
Color background_colour(PictureCanvas& canvas, const PlotFrame& frame);

}  // namespace trazel
