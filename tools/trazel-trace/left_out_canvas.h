#pragma once

#include <unordered_set>
#include <vector>

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/series/pixel_box.h"

namespace trazel {

// The picture with what a trace must never take shown as the plot's background: the legend's
// samples of the curve (keys y * (frame.lower.x + 1) + x) and whole boxes, such as a legend's.
// Drawing goes through to the picture.
class LeftOutCanvas : public PictureCanvas {
 public:
  LeftOutCanvas(PictureCanvas& canvas, const PlotFrame& frame, std::unordered_set<long> samples,
                const std::vector<PixelBox>& boxes, Color background);

  Color pixel(int x, int y) override;
  void set_fill_color(Color color) override { canvas_.set_fill_color(color); }
  void draw_ellipse(int left, int top, int right, int bottom) override {
    canvas_.draw_ellipse(left, top, right, bottom);
  }

 private:
  PictureCanvas& canvas_;
  long width_;
  std::unordered_set<long> samples_;
  const std::vector<PixelBox>& boxes_;
  Color background_;
};

}  // namespace trazel
