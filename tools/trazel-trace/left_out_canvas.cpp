/*
 * Answers pixel reads with the background colour inside the left-out samples and boxes, and passes
 * other reads on. The boxes are held by reference, so the caller's vector must outlive the canvas.
 */
#include "tools/trazel-trace/left_out_canvas.h"

#include <utility>

namespace trazel {

LeftOutCanvas::LeftOutCanvas(PictureCanvas& canvas, const PlotFrame& frame,
                             std::unordered_set<long> samples, const std::vector<PixelBox>& boxes,
                             Color background)
    : canvas_(canvas),
      width_(frame.lower.x + 1),
      samples_(std::move(samples)),
      boxes_(boxes),
      background_(background) {}

Color LeftOutCanvas::pixel(int x, int y) {
  // Without the column check, at width 100, (100, 1) would share key 200 with (0, 2).
  if (x >= 0 && x < width_ && samples_.contains(static_cast<long>(y) * width_ + x)) {
    return background_;
  }
  for (const PixelBox& box : boxes_) {
    if (x >= box.left && x <= box.right && y >= box.top && y <= box.bottom) return background_;
  }
  return canvas_.pixel(x, y);
}

}  // namespace trazel
