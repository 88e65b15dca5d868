#pragma once

#include <string>

#include "engine/digitizing_state.h"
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

// Converts a traced point into data values. The texts are read here, afresh for
// every point, in the order that decides which failure is reported first.
// Throws Failure with "Floating point division by zero", "Invalid floating point
// operation", "Floating point overflow" or read_number's message.
MappedPoint map_point(PixelPoint point, const DigitizingState& state, const NumberTexts& texts,
                      char separator);

// The same for a point between rows, such as a stroke's centre: row is taken the way
// a whole row is.
MappedPoint map_fractional_point(int column, long double row, const DigitizingState& state,
                                 const NumberTexts& texts, char separator);

}  // namespace trazel
