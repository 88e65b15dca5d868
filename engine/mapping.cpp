#include "engine/mapping.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/failure.h"
#include "engine/number_reader.h"

namespace trazel {
namespace {

constexpr const char* kDivisionByZero = "Floating point division by zero";
constexpr const char* kInvalidOperation = "Invalid floating point operation";
constexpr const char* kOverflow = "Floating point overflow";

// Halfway between the largest single and the next power of two: from here on a value
// rounds to infinity (a tie goes to the even neighbour, which is 2^128).
constexpr long double kSingleOverflowBound = (2.0L - 0x1p-24L) * 0x1p127L;

// An intermediate beyond the extended range.
long double checked(long double value) {
  if (std::isinf(value)) throw Failure(kOverflow);
  return value;
}

long double divide(long double dividend, long double divisor) {
  if (divisor == 0) throw Failure(dividend == 0 ? kInvalidOperation : kDivisionByZero);
  return checked(dividend / divisor);
}

// Rounds to nearest, ties to even; values just above the largest single still round down to it.
float to_single(long double value) {
  if (std::fabs(value) >= kSingleOverflowBound) throw Failure(kOverflow);
  if (std::fabs(value) > FLT_MAX) return std::signbit(value) ? -FLT_MAX : FLT_MAX;
  return static_cast<float>(value);
}

// offset + span x ratio, in extended precision.
long double linear(long double offset, long double span, long double ratio) {
  return checked(offset + checked(span * ratio));
}

}  // namespace

// The horizontal measure counts from the upper reference's column, so that X0 is the value
// there, just as Y0 is the value on the lower reference's row.
MappedPoint map_point(PixelPoint point, const DigitizingState& state, const NumberTexts& texts,
                      char separator) {
  return map_fractional_point(point.x, point.y, state, texts, separator);
}

MappedPoint map_fractional_point(int column, long double row, const DigitizingState& state,
                                 const NumberTexts& texts, char separator) {
  const std::int64_t measure = std::int64_t{column} - state.ref_x[kUpperRef];
  const int width = state.ref_x[kLowerRef] - state.ref_x[kUpperRef];
  const float r = to_single(divide(measure, width));
  const long double x0 = read_number(texts.x0, separator);
  const long double dx = read_number(texts.dx, separator);
  const float horizontal = to_single(linear(x0, dx, r));

  const long double rows_up = state.ref_y[kLowerRef] - row;
  const long double y0 = read_number(texts.y0, separator);
  const long double dy = read_number(texts.dy, separator);
  const int height = state.ref_y[kLowerRef] - state.ref_y[kUpperRef];
  const float vertical = to_single(linear(y0, dy, divide(rows_up, height)));

  return MappedPoint{horizontal, vertical};
}

}  // namespace trazel
