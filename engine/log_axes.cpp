#include "engine/log_axes.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/failure.h"
#include "engine/number_reader.h"

namespace trazel {
namespace {

// The value a ratio of the way from the first end to the second, on their logarithms.
float logarithmic(long double first, long double span, long double ratio) {
  const long double second = first + span;
  if (!(first > 0) || !(second > 0)) throw Failure("Invalid floating point operation");
  const long double value =
      std::exp(std::log(first) + ratio * (std::log(second) - std::log(first)));
  if (!(std::fabs(value) <= FLT_MAX)) throw Failure("Floating point overflow");
  return static_cast<float>(value);
}

}  // namespace

MappedPoint map_point_on_axes(int column, long double row, const DigitizingState& state,
                              const NumberTexts& texts, char separator, AxisScales scales) {
  // The linear mapping first: it checks the frame and the texts, in the window's order.
  MappedPoint values = map_fractional_point(column, row, state, texts, separator);
  if (scales.log_x) {
    const long double width = state.ref_x[kLowerRef] - state.ref_x[kUpperRef];
    const long double ratio = (std::int64_t{column} - state.ref_x[kUpperRef]) / width;
    values.x =
        logarithmic(read_number(texts.x0, separator), read_number(texts.dx, separator), ratio);
  }
  if (scales.log_y) {
    const long double height = state.ref_y[kLowerRef] - state.ref_y[kUpperRef];
    const long double ratio = (state.ref_y[kLowerRef] - row) / height;
    values.y =
        logarithmic(read_number(texts.y0, separator), read_number(texts.dy, separator), ratio);
  }
  return values;
}

}  // namespace trazel
