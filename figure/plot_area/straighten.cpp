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

// A straight place (u, v) lies at c + (u - cx)(cos a, sin a) + (v - cy)(-sin b, cos b) on the
// turned picture: rows run along a, columns along b.
Straightening::Straightening(int width, int height, const Turn& turn)
    : turn_(turn),
      cx_((width - 1) / 2.0),
      cy_((height - 1) / 2.0),
      cos_rows_(std::cos(radians(turn.rows_degrees))),
      sin_rows_(std::sin(radians(turn.rows_degrees))),
      cos_columns_(std::cos(radians(turn.columns_degrees))),
      sin_columns_(std::sin(radians(turn.columns_degrees))) {}

Place Straightening::given(Place straight) const {
  const double du = straight.x - cx_;
  const double dv = straight.y - cy_;
  return Place{cx_ + du * cos_rows_ - dv * sin_columns_, cy_ + du * sin_rows_ + dv * cos_columns_};
}

Place Straightening::straight(Place given) const {
  // The two directions are never near parallel: a sheet is sheared by a few degrees at most.
  const double det = cos_rows_ * cos_columns_ + sin_rows_ * sin_columns_;
  const double dx = given.x - cx_;
  const double dy = given.y - cy_;
  return Place{cx_ + (dx * cos_columns_ + dy * sin_columns_) / det,
               cy_ + (dy * cos_rows_ - dx * sin_rows_) / det};
}

MemoryCanvas straighten(PictureCanvas& canvas, int width, int height, const Turn& turn) {
  const Straightening map(width, height, turn);
  MemoryCanvas straight(width, height);
  for (int v = 0; v < height; ++v) {
    for (int u = 0; u < width; ++u) {
      const Place place = map.given(Place{static_cast<double>(u), static_cast<double>(v)});
      straight.set_pixel(u, v, between(canvas, place.x, place.y));
    }
  }
  return straight;
}

}  // namespace trazel
