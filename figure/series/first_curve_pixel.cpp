#include "figure/series/first_curve_pixel.h"

namespace trazel {

std::optional<PixelPoint> first_curve_pixel(PictureCanvas& canvas, const PlotFrame& frame,
                                            const std::function<bool(Color)>& is_curve) {
  for (int x = frame.upper.x + 1; x < frame.lower.x; ++x) {
    for (int y = frame.lower.y - 1; y > frame.upper.y; --y) {
      if (is_curve(canvas.pixel(x, y))) return PixelPoint{x, y};
    }
  }
  return std::nullopt;
}

}  // namespace trazel
