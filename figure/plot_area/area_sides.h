#pragma once

#include <optional>
#include <vector>

#include "engine/plot_frame.h"
#include "figure/plot_area/straight_lines.h"

namespace trazel {

// The long lines found across a picture: rows are horizontal, columns vertical.
struct AreaLines {
  std::vector<Line> rows;
  std::vector<Line> columns;
};

// The data area's box, and which of its sides no line bounds: an axis line set off from the
// area on the opposite side moved them out as far, and the data may reach further.
struct AreaBox {
  PlotFrame frame;
  bool open_left = false;
  bool open_top = false;
  bool open_right = false;
  bool open_bottom = false;
};

// The data area's box that the lines of a picture of the given size support.
//
// Lines that span the area share its extent: the most rows that run between the same ends
// (a box's top and bottom, horizontal gridlines, a panel's rows) give its left and right,
// the most columns of one extent its top and bottom; where only one direction has lines,
// the outermost of them close the other. Each side then lands on a thin line drawn along
// it, or on an axis line set off a little outside it (then the opposite side, which has
// no line, lies as far out). Lines on the picture's very edge are a border around the
// figure, not the area's. Nothing when the lines do not close a box.
std::optional<AreaBox> area_sides(const AreaLines& lines, int width, int height);

}  // namespace trazel
