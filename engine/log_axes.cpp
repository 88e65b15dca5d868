#include "engine/log_axes.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/failure.h"
#include "engine/number_reader.h"

namespace trazel {
namespace {

// The value a ratio of the way from the first end to the second, on their logarithms. The
// logarithms are the C library's, in double precision: ample for a value written as a single.
float logarithmic(double first, double span, double ratio) {
  const double second = first + span;
  if (!(first > 0) || !(second > 0)) throw Failure(FailureCode::InvalidOperation);
  const double value = std::exp(std::log(first) + ratio * (std::log(second) - std::log(first)));
  if (!(std::fabs(value) <= FLT_MAX)) throw Failure(FailureCode::Overflow);
  return static_cast<float>(value);
}

}  // namespace

MappedPoint map_point_on_axes(int column, double row, const DigitizingState& state,
                              const NumberTexts& texts, char separator, AxisScales scales) {
  // The linear mapping first: it checks the frame and the texts, in the window's order.
  MappedPoint values = map_fractional_point(column, row, state, texts, separator);
  if (scales.log_x) {
    const double width = state.ref_x[kLowerRef] - state.ref_x[kUpperRef];
    const double ratio = static_cast<double>(std::int64_t{column} - state.ref_x[kUpperRef]) / width;
    values.x = logarithmic(read_number(texts.x0, separator).to_double(),
                           read_number(texts.dx, separator).to_double(), ratio);
  }
  if (scales.log_y) {
    const double height = state.ref_y[kLowerRef] - state.ref_y[kUpperRef];
    const double ratio = (state.ref_y[kLowerRef] - row) / height;
    values.y = logarithmic(read_number(texts.y0, separator).to_double(),
                           read_number(texts.dy, separator).to_double(), ratio);
  }
  return values;
}

}  // namespace trazel
