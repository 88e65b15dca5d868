#pragma once

#include <optional>
#include <vector>

#include "engine/log_axes.h"
#include "engine/mapping.h"

namespace trazel {

// A point of the chart given by hand: its pixel and its two values.
struct GivenPoint {
  double column = 0;
  double row = 0;
  double x = 0;
  double y = 0;
};

// The affine map from a pixel to its values through points given by hand, which holds for a
// picture whose axes are turned or skewed; the least-squares one through more than three. On
// a logarithmic axis the map gives the values' logarithms.
class PointMap {
 public:
  // Nothing when the points' pixels, or their values, lie on one line: the map across it would
  // be a guess. On a logarithmic axis the values must be above 0.
  static std::optional<PointMap> fit(const std::vector<GivenPoint>& points, AxisScales scales);

  MappedPoint operator()(int column, double row) const;

 private:
  // value = offset + along_column x column + along_row x row, for each axis.
  struct Plane {
    double offset = 0;
    double along_column = 0;
    double along_row = 0;
  };

  Plane x_;
  Plane y_;
  AxisScales scales_;
};

}  // namespace trazel
