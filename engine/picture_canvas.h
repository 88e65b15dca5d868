#pragma once

#include "engine/color.h"

namespace trazel {

// The pixel surface the engine reads and draws on. Any operation may throw a Failure.
class PictureCanvas {
 public:
  virtual ~PictureCanvas() = default;

  // The colour at (x, y), or kNoColor outside the picture.
  virtual Color pixel(int x, int y) = 0;

  virtual void set_fill_color(Color color) = 0;

  // A filled ellipse outlined with the one-pixel pen, in the box from (left, top)
  // to (right, bottom), right and bottom excluded. Drawing clips to the picture.
  virtual void draw_ellipse(int left, int top, int right, int bottom) = 0;
};

}  // namespace trazel
