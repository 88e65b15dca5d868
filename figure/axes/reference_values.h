#pragma once

#include <string>

#include "figure/axes/axis_fit.h"

namespace trazel {

// An axis's values at the frame's two references as the number fields take them: the first
// reference's value, and the growth from it to the other, each the shortest text that reads
// back as the same value, with the list's separator.
struct ReferenceTexts {
  std::string first;
  std::string span;
};

ReferenceTexts reference_texts(const AxisLine& line, double first, double second, char separator);

// The line through two ticks of known value; on a logarithmic axis both values are above 0.
AxisLine line_through(double pixel_a, double value_a, double pixel_b, double value_b,
                      bool logarithmic);

}  // namespace trazel
