#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/ocr/grey_picture.h"

namespace trazel {

// The two edges of a frame that carry the labelled axes.
enum class AxisEdge { Bottom, Left };

// A box of pixels, all four edges included.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  void include(const PixelBox& other);

  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The text beside a tick: its glyphs in their box, and apart from them the raised
// glyphs at its end (the 3 of a 10 with a raised 3), which an OCR engine reads into
// the line of the others.
// A minus sign before either part, a thin bar, is not in its picture but told apart.
struct TickLabel {
  PixelBox box;
  GreyPicture base;
  bool negative = false;
  std::optional<GreyPicture> superscript;
  bool superscript_negative = false;
};

struct AxisTick {
  double position = 0;  // its column on the bottom edge, its row on the left one
  std::optional<TickLabel> label;
};

// The tick marks along one edge of the frame: short dark lines crossing or touching the
// edge, inside the frame or outside, and the frame's two corners on that edge, which
// often carry a tick hidden in the other edge's line. Each tick gets the text nearest to
// it outside the frame (below the bottom edge, left of the left one) when that text is
// centred on it. A tick's position is the middle of its darkness, to a fraction of a pixel.
std::vector<AxisTick> find_axis_ticks(PictureCanvas& canvas, int width, int height,
                                      const PlotFrame& frame, AxisEdge edge);

}  // namespace trazel
