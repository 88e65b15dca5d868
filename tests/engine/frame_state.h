#pragma once

#include <cstdint>

#include "engine/digitizing_state.h"
#include "engine/pixel_point.h"

namespace trazel {

// A digitizing state whose references are the frame's upper and lower corners.
inline DigitizingState frame(PixelPoint upper, PixelPoint lower) {
  DigitizingState state;
  state.ref_x[kUpperRef] = static_cast<std::uint16_t>(upper.x);
  state.ref_y[kUpperRef] = static_cast<std::uint16_t>(upper.y);
  state.ref_x[kLowerRef] = static_cast<std::uint16_t>(lower.x);
  state.ref_y[kLowerRef] = static_cast<std::uint16_t>(lower.y);
  return state;
}

}  // namespace trazel
