#pragma once

#include <vector>

#include "engine/picture_canvas.h"
#include "figure/axes/label_glyphs.h"

namespace trazel {

// A label beside an axis, its box in the picture, and the point along the axis that it
// stands for when no tick mark tells: the middle of its text along a bottom edge; beside a
// left edge, the middle of its digits' height (a comma's tail and a raised power left out),
// or for text turned to read upwards the middle of its length. Text slanted by 45 degrees
// below a bottom edge hangs by its end nearest the edge (see slanted_labels.h).
struct EdgeLabel {
  TickLabel label;
  double centre = 0;
  bool turned = false;
  bool slanted = false;
  double end_spread = 0;
};

// An edge of the frame, or a line across it: a row (`horizontal`) or a column, its labels on
// the side `side` points to (+1 below or right, -1 above or left), from `first` to `last`
// along it; the farthest that a label's nearest glyph lies from the edge's line (text beyond
// is a title); the tick marks drawn along it.
struct EdgeSpan {
  bool horizontal;
  int side;
  int first;
  int last;
  int farthest_gap;
  std::vector<double> ticks;
  int text_height = 0;  // the other axis's upright labels' height, 0 where not known
};

// The labels in the row of text nearest to the edge, within `area` (the picture beside the
// edge's line, from just outside it), the row's glyphs along the edge's span. Glyphs touching the
// line are ticks, not text. Labels packed so close beside a row that their glyphs run into
// one line of text are parted where a gap between glyphs lies halfway between two ticks. Beside a
// column the labels are turned to read upright when most of their glyphs lie wider than tall, as
// text reading upwards does; below a row, labels slanted by 45 degrees are turned upright.
std::vector<EdgeLabel> edge_labels(PictureCanvas& canvas, const PixelBox& area,
                                   const EdgeSpan& span);

}  // namespace trazel
