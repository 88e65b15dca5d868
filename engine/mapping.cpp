#include "engine/mapping.h"

#include <cmath>
#include <cstdint>

#include "engine/number_reader.h"

namespace trazel {
namespace {

// offset + span x ratio, in extended precision.
template <class Real>
Real linear(Real offset, Real span, Real ratio) {
  return offset + span * ratio;
}

}  // namespace

// The horizontal measure counts from the upper reference's column, so that X0 is the value
// there, just as Y0 is the value on the lower reference's row.
template <class Real>
MappedPoint map_fractional_point_as(int column, double row, const DigitizingState& state,
                                    const NumberTexts& texts, char separator) {
  const std::int64_t measure = std::int64_t{column} - state.ref_x[kUpperRef];
  const int width = state.ref_x[kLowerRef] - state.ref_x[kUpperRef];
  const float r = (Real::from_integer(measure) / Real::from_integer(width)).to_single();
  const Real x0 = read_number_as<Real>(texts.x0, separator);
  const Real dx = read_number_as<Real>(texts.dx, separator);
  const float horizontal = linear(x0, dx, Real::from_single(r)).to_single();

  // Rows count in tenths, so that the share of the height is one rounded division of two
  // exact counts: for a whole row it is exactly the share of whole rows.
  const std::int64_t tenths_up = 10 * std::int64_t{state.ref_y[kLowerRef]} - std::llround(row * 10);
  const Real y0 = read_number_as<Real>(texts.y0, separator);
  const Real dy = read_number_as<Real>(texts.dy, separator);
  const int height = state.ref_y[kLowerRef] - state.ref_y[kUpperRef];
  const Real q = Real::from_integer(tenths_up) / Real::from_integer(10 * std::int64_t{height});
  const float vertical = linear(y0, dy, q).to_single();

  return MappedPoint{horizontal, vertical};
}

template MappedPoint map_fractional_point_as<SoftExtended>(int, double, const DigitizingState&,
                                                           const NumberTexts&, char);
#ifdef TRAZEL_HAS_X87
template MappedPoint map_fractional_point_as<X87Extended>(int, double, const DigitizingState&,
                                                          const NumberTexts&, char);
#endif

}  // namespace trazel
