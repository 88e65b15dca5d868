#pragma once

#include <optional>

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"

namespace trazel {

// What a pixel is to a frame line or a tick mark: its darkness from 1 to 255 where it is
// dark grey; kCrossingColour where it has a colour, as a curve drawn across the line has;
// 0 otherwise, light or blank. Coloured curves of dark shades are no frame lines.
inline constexpr int kCrossingColour = -1;
int frame_darkness(Color colour);

// The plot frame of a chart picture of the given size: the box drawn around the plot,
// or, where there is no box, the two axis lines that meet at its lower-left corner.
// Frame lines are dark and grey (black, anthracite, anti-aliased black) and span at
// least a third of the picture. Nothing when no such lines meet as a frame does.
std::optional<PlotFrame> find_plot_frame(PictureCanvas& canvas, int width, int height);

}  // namespace trazel
