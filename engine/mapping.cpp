#include "engine/mapping.h"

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
MappedPoint map_point_as(PixelPoint point, const DigitizingState& state, const NumberTexts& texts,
                         char separator) {
  const std::int64_t measure = std::int64_t{point.x} - state.ref_x[kUpperRef];
  const int width = state.ref_x[kLowerRef] - state.ref_x[kUpperRef];
  const float r = (Real::from_integer(measure) / Real::from_integer(width)).to_single();
  const Real x0 = read_number_as<Real>(texts.x0, separator);
  const Real dx = read_number_as<Real>(texts.dx, separator);
  const float horizontal = linear(x0, dx, Real::from_single(r)).to_single();

  const std::int64_t rows_up = state.ref_y[kLowerRef] - std::int64_t{point.y};
  const Real y0 = read_number_as<Real>(texts.y0, separator);
  const Real dy = read_number_as<Real>(texts.dy, separator);
  const int height = state.ref_y[kLowerRef] - state.ref_y[kUpperRef];
  const Real q = Real::from_integer(rows_up) / Real::from_integer(height);
  const float vertical = linear(y0, dy, q).to_single();

  return MappedPoint{horizontal, vertical};
}

template MappedPoint map_point_as<SoftExtended>(PixelPoint, const DigitizingState&,
                                                const NumberTexts&, char);
#ifdef TRAZEL_HAS_X87
template MappedPoint map_point_as<X87Extended>(PixelPoint, const DigitizingState&,
                                               const NumberTexts&, char);
#endif

}  // namespace trazel
