#pragma once

#include <optional>

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/plot_area/straight_lines.h"

namespace trazel {

// What a pixel is to a dark frame line or a tick mark: its darkness from 1 to 255 where it
// is dark grey; kCrossingColour where it has a colour, as a curve drawn across the line has;
// 0 otherwise, light or blank. Coloured curves of dark shades are no frame lines.
int frame_darkness(Color colour);

// The data area of a chart picture of the given size: the box that the straight lines
// spanning at least a third of the picture support. A line is a run of grey pixels of any
// shade that stand out from the picture's background: a box's sides, axis lines (also set
// off from the area), gridlines, or the rows of a panel filled with a colour of its own.
// The long rows agree on the area's left and right ends, the long columns on its top and
// bottom; a side lands on the line drawn there where there is one. Nothing on a picture
// that is no drawing (a photo) or whose lines support no box.
std::optional<PlotFrame> find_plot_frame(PictureCanvas& canvas, int width, int height);

}  // namespace trazel
