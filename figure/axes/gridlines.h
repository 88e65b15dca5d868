#pragma once

#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"

namespace trazel {

// The gridline across the frame nearest to `around`, within `reach` of it: a column
// (`columns`) or a row inside the frame that differs from the plot's background over most
// of its length, whatever its grey, lighter or darker. Its position is the middle of its
// difference, its anti-aliased sides included, to a fraction of a pixel.
std::optional<double> gridline_near(PictureCanvas& canvas, const PlotFrame& frame, bool columns,
                                    double around, double reach);

// The lines across the frame, its edges included: the rows (`rows`) or columns that differ
// from the plot's background over most of the frame's length, one for each run of them,
// the one differing most.
std::vector<int> lines_across(PictureCanvas& canvas, const PlotFrame& frame, bool rows);

}  // namespace trazel
