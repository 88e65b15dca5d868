/*
 * Copies the pixels of an ellipse's box row by row before passing the drawing on, because
 * afterwards the wrapped canvas holds the marker instead.
 */
#include "engine/unmarking_canvas.h"

namespace trazel {

void UnmarkingCanvas::draw_ellipse(int left, int top, int right, int bottom) {
  covered_.clear();
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) covered_.push_back(canvas_.pixel(x, y));
  }
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  canvas_.draw_ellipse(left, top, right, bottom);
}

Color UnmarkingCanvas::pixel_before_last_drawing(int x, int y) {
  // Outside the box nothing was drawn over; before the first ellipse the box is empty, so every
  // read goes to the canvas.
  if (x < left_ || x >= right_ || y < top_ || y >= bottom_) return canvas_.pixel(x, y);
  return covered_[static_cast<std::size_t>(y - top_) * static_cast<std::size_t>(right_ - left_) +
                  static_cast<std::size_t>(x - left_)];
}

}  // namespace trazel
