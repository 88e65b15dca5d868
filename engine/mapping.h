#pragma once

#include <string>

#include "engine/digitizing_state.h"
#include "engine/extended.h"
#include "engine/pixel_point.h"

namespace trazel {

// The current texts of the four number fields.
struct NumberTexts {
  std::string x0 = "0";
  std::string dx = "11";
  std::string y0 = "0";
  std::string dy = "5";
};

struct MappedPoint {
  float x = 0;
  float y = 0;
};

// Converts a traced point into data values, computing in the extended type Real (built for
// SoftExtended, and for X87Extended on x86). The row may lie between two, such as a stroke's
// centre; it is taken to the nearest tenth of a row, and a whole row exactly. The texts are read
// here, afresh for every point, in the order that decides which failure is reported first.
// Throws Failure with "Floating point division by zero", "Invalid floating point operation",
// "Floating point overflow" or read_number's message.
template <class Real>
MappedPoint map_fractional_point_as(int column, double row, const DigitizingState& state,
                                    const NumberTexts& texts, char separator);

template <class Real>
MappedPoint map_point_as(PixelPoint point, const DigitizingState& state, const NumberTexts& texts,
                         char separator) {
  return map_fractional_point_as<Real>(point.x, point.y, state, texts, separator);
}

inline MappedPoint map_point(PixelPoint point, const DigitizingState& state,
                             const NumberTexts& texts, char separator) {
  return map_point_as<Extended>(point, state, texts, separator);
}

inline MappedPoint map_fractional_point(int column, double row, const DigitizingState& state,
                                        const NumberTexts& texts, char separator) {
  return map_fractional_point_as<Extended>(column, row, state, texts, separator);
}

}  // namespace trazel
