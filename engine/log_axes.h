#pragma once

#include "engine/digitizing_state.h"
#include "engine/mapping.h"

namespace trazel {

// Which axes are logarithmic. On such an axis X0 (Y0) is the value at the upper
// (lower) reference, X0 + dX (Y0 + dY) the value at the other one, and the values
// between are interpolated on their logarithm.
struct AxisScales {
  bool log_x = false;
  bool log_y = false;
};

// map_fractional_point with the axes' scales: its failures, in its order, and
// "Invalid floating point operation" for an end of a logarithmic axis at or below 0.
MappedPoint map_point_on_axes(int column, double row, const DigitizingState& state,
                              const NumberTexts& texts, char separator, AxisScales scales);

}  // namespace trazel
