#pragma once

#include "engine/pixel_point.h"

namespace trazel {

// The box around a plot: its top-left corner is the upper reference, its bottom-right
// corner the lower one. The pixels strictly between them are the plot's inside.
struct PlotFrame {
  PixelPoint upper;
  PixelPoint lower;

  bool has_inside() const { return lower.x - upper.x >= 2 && lower.y - upper.y >= 2; }

  friend bool operator==(const PlotFrame&, const PlotFrame&) = default;
};

}  // namespace trazel
