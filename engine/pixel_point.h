#pragma once

namespace trazel {

// A position on the picture in pixels: x to the right, y downwards from the top-left pixel.
struct PixelPoint {
  int x = 0;
  int y = 0;

  friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

}  // namespace trazel
