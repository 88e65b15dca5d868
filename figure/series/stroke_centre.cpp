#include "figure/series/stroke_centre.h"

#include <cmath>

namespace trazel {

double stroke_centre(const std::function<Color(int x, int y)>& pixel_at, const StrokeColour& colour,
                     int column, int row, int top, int bottom) {
  double weight = 0;
  double weighted_rows = 0;
  const auto take = [&](int y) {
    const double coverage = colour.coverage(pixel_at(column, y));
    weight += coverage;
    weighted_rows += coverage * y;
    return coverage > 0;
  };
  take(row);
  for (int y = row - 1; y > top && take(y); --y) {
  }
  for (int y = row + 1; y < bottom && take(y); ++y) {
  }
  if (weight == 0) return row;
  return std::round(weighted_rows / weight * 10) / 10;
}

}  // namespace trazel
