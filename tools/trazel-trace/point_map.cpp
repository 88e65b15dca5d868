#include "tools/trazel-trace/point_map.h"

#include <algorithm>
#include <cmath>

namespace trazel {
namespace {

// The points' spread about their centre: the sums of squares and of products of their
// coordinates' distances from it.
struct Spread {
  double aa = 0;
  double bb = 0;
  double ab = 0;

  double determinant() const { return aa * bb - ab * ab; }
  // The mean squared distance from the line the points lie closest to.
  double across(std::size_t count) const {
    const double half_sum = (aa + bb) / 2;
    const double least = half_sum - std::sqrt(std::max(0.0, half_sum * half_sum - determinant()));
    return least / static_cast<double>(count);
  }
};

double mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

Spread spread_of(const std::vector<double>& a, const std::vector<double>& b) {
  const double centre_a = mean(a);
  const double centre_b = mean(b);
  Spread spread;
  for (std::size_t i = 0; i < a.size(); ++i) {
    spread.aa += (a[i] - centre_a) * (a[i] - centre_a);
    spread.bb += (b[i] - centre_b) * (b[i] - centre_b);
    spread.ab += (a[i] - centre_a) * (b[i] - centre_b);
  }
  return spread;
}

}  // namespace

std::optional<PointMap> PointMap::fit(const std::vector<GivenPoint>& points, AxisScales scales) {
  if (points.size() < 3) return std::nullopt;
  std::vector<double> columns;
  std::vector<double> rows;
  std::vector<double> xs;
  std::vector<double> ys;
  for (const GivenPoint& point : points) {
    if ((scales.log_x && point.x <= 0) || (scales.log_y && point.y <= 0)) return std::nullopt;
    columns.push_back(point.column);
    rows.push_back(point.row);
    xs.push_back(scales.log_x ? std::log10(point.x) : point.x);
    ys.push_back(scales.log_y ? std::log10(point.y) : point.y);
  }
  // Pixels within a pixel of one line, as a click lies from where it was meant.
  const Spread pixels = spread_of(columns, rows);
  if (pixels.across(points.size()) < 1) return std::nullopt;
  // Values have no unit of their own: on one line, each axis's values follow the other's.
  const Spread values = spread_of(xs, ys);
  if (values.determinant() <= 1e-9 * values.aa * values.bb) return std::nullopt;

  // About the pixels' centre the offset parts from the slopes: it is the values' mean.
  const double centre_column = mean(columns);
  const double centre_row = mean(rows);
  const auto plane_of = [&](const std::vector<double>& values) {
    const double centre_value = mean(values);
    double by_column = 0;
    double by_row = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
      by_column += (columns[i] - centre_column) * (values[i] - centre_value);
      by_row += (rows[i] - centre_row) * (values[i] - centre_value);
    }
    const double det = pixels.determinant();
    Plane plane;
    plane.along_column = (by_column * pixels.bb - by_row * pixels.ab) / det;
    plane.along_row = (by_row * pixels.aa - by_column * pixels.ab) / det;
    plane.offset = centre_value - plane.along_column * centre_column - plane.along_row * centre_row;
    return plane;
  };
  PointMap map;
  map.x_ = plane_of(xs);
  map.y_ = plane_of(ys);
  map.scales_ = scales;
  return map;
}

MappedPoint PointMap::operator()(int column, double row) const {
  const auto value = [&](const Plane& plane, bool logarithmic) {
    const double scaled = plane.offset + plane.along_column * column + plane.along_row * row;
    return static_cast<float>(logarithmic ? std::pow(10.0, scaled) : scaled);
  };
  return {value(x_, scales_.log_x), value(y_, scales_.log_y)};
}

}  // namespace trazel
