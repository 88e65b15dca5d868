#pragma once

#include <vector>

#include "engine/picture_canvas.h"

namespace trazel {

// Passes every read and drawing on to another canvas, and keeps the pixels that the
// last ellipse drawn covered, so that a trace's handler can still read the picture
// under the marker just drawn at its point.
class UnmarkingCanvas : public PictureCanvas {
 public:
  explicit UnmarkingCanvas(PictureCanvas& canvas) : canvas_(canvas) {}

  Color pixel(int x, int y) override { return canvas_.pixel(x, y); }
  void set_fill_color(Color color) override { canvas_.set_fill_color(color); }
  void draw_ellipse(int left, int top, int right, int bottom) override;

  // The pixel as it was before the last ellipse was drawn.
  Color pixel_before_last_drawing(int x, int y);

 private:
  PictureCanvas& canvas_;
  // The last ellipse's box, right and bottom excluded, and the pixels it held, rows first.
  int left_ = 0;
  int top_ = 0;
  int right_ = 0;
  int bottom_ = 0;
  std::vector<Color> covered_;
};

}  // namespace trazel
