#include "figure/plot_area/straighten.h"

#include <cmath>
#include <numbers>

#include "engine/color.h"

namespace trazel {
namespace {

Color colour_or_white(PictureCanvas& canvas, int x, int y) {
  const Color colour = canvas.pixel(x, y);
  return colour == kNoColor ? kWhite : colour;
}

// The colour at a place between pixels, each channel weighed by how near each of the four
// pixels around it lies.
Color between(PictureCanvas& canvas, double x, double y) {
  const int left = static_cast<int>(std::floor(x));
  const int top = static_cast<int>(std::floor(y));
  const double fx = x - left;
  const double fy = y - top;
  const Color corners[4] = {
      colour_or_white(canvas, left, top), colour_or_white(canvas, left + 1, top),
      colour_or_white(canvas, left, top + 1), colour_or_white(canvas, left + 1, top + 1)};
  const double weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
  const auto channel = [&](int (*of)(Color)) {
    double sum = 0;
    for (int i = 0; i < 4; ++i) sum += weights[i] * of(corners[i]);
    return static_cast<int>(std::lround(sum));
  };
  return make_color(channel(red_of), channel(green_of), channel(blue_of));
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

MemoryCanvas straighten(PictureCanvas& canvas, int width, int height, const Turn& turn) {
  // A straight pixel (u, v) lies at c + (u - cx)(cos a, sin a) + (v - cy)(-sin b, cos b) on the
  // turned picture: rows run along a, columns along b.
  const double rows = radians(turn.rows_degrees);
  const double columns = radians(turn.columns_degrees);
  const double cx = (width - 1) / 2.0;
  const double cy = (height - 1) / 2.0;
  MemoryCanvas straight(width, height);
  for (int v = 0; v < height; ++v) {
    for (int u = 0; u < width; ++u) {
      const double du = u - cx;
      const double dv = v - cy;
      const double x = cx + du * std::cos(rows) - dv * std::sin(columns);
      const double y = cy + du * std::sin(rows) + dv * std::cos(columns);
      straight.set_pixel(u, v, between(canvas, x, y));
    }
  }
  return straight;
}

}  // namespace trazel
