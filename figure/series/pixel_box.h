#pragma once

#include <algorithm>

namespace trazel {

// A box of pixels, its edges inclusive; empty when right is left of left.
struct PixelBox {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  void include(const PixelBox& other) {
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
  }

  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

}  // namespace trazel
