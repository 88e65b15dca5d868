#pragma once

#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/axes/label_glyphs.h"

namespace trazel {

// The edges of a frame that may carry the labelled axes, their labels outside it.
enum class AxisEdge { Bottom, Left, Top, Right };

// A line that an axis's ticks and labels lie along: a row for the horizontal axis, a column
// for the vertical one, at `position`; its labels lie on the side that `side` points to, +1
// below or right of it, -1 above or left. `text_height`, where known, is the height of the
// other axis's upright labels, which tells which way labels of single shapes read.
struct AxisPlace {
  bool horizontal = true;
  int position = 0;
  int side = 1;
  int text_height = 0;
};

AxisPlace edge_place(const PlotFrame& frame, AxisEdge edge);

struct AxisTick {
  double position = 0;  // its column along a row, its row along a column
  std::optional<TickLabel> label;
  // Placed on its label's middle, with no tick mark or gridline there: how much farther than
  // a mark it may lie off its value's point.
  double spread = 0;
};

// The positions along one edge of the frame, or a line across it, that values hang on, and
// their labels; described here for the bottom edge and the left one, the others mirrored.
// Tick marks are short dark lines crossing or touching the edge, inside the frame or
// outside (as light as the edge's line where that is drawn in light grey), and the frame's two
// corners on that edge, which often carry a tick hidden in the other edge's line; a tick's position
// is the middle of its darkness, to a fraction of a pixel. Each label of the row of text nearest to
// the edge outside the frame (below the bottom edge, left of the left one, upright or turned) goes
// to the tick mark it is centred on; one over a tick mark but off its centre is left out as
// doubtful (below the edge, a number's groups of digits a space apart are one label; see
// digit_groups.h). A label with no tick mark under it hangs on the gridline across the frame at its
// centre, or without one on its centre (labels centred on their categories' bands, or alone), where
// it may lie a pixel off from rounding and a tenth of its text's height from its glyphs'
// sides. A label slanted by 45 degrees goes to the one tick mark under its end nearest the edge
// (see slanted_labels.h).
std::vector<AxisTick> find_axis_ticks(PictureCanvas& canvas, int width, int height,
                                      const PlotFrame& frame, const AxisPlace& place);
inline std::vector<AxisTick> find_axis_ticks(PictureCanvas& canvas, int width, int height,
                                             const PlotFrame& frame, AxisEdge edge) {
  return find_axis_ticks(canvas, width, height, frame, edge_place(frame, edge));
}

}  // namespace trazel
