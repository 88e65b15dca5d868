#pragma once

#include "engine/memory_canvas.h"
#include "engine/picture_canvas.h"
#include "figure/plot_area/turn_finder.h"

namespace trazel {

// A place on a picture between pixels, x to the right and y downwards.
struct Place {
  double x = 0;
  double y = 0;
};

// How a picture turned about its middle and its straightened copy, of the same size, lie on
// each other.
class Straightening {
 public:
  Straightening(int width, int height, const Turn& turn);

  const Turn& turn() const { return turn_; }

  // Where a place of the straightened picture lies on the picture as given.
  Place given(Place straight) const;

  // Where a place of the given picture lies on the straightened one.
  Place straight(Place given) const;

 private:
  Turn turn_;
  double cx_;
  double cy_;
  double cos_rows_;
  double sin_rows_;
  double cos_columns_;
  double sin_columns_;
};

// The picture as it lay before it was turned about its middle: each pixel taken where the
// turn put it, between the four pixels around that place, and white where it fell outside the
// picture. Of the picture's size, so the corners that the turn brought in are cut off.
MemoryCanvas straighten(PictureCanvas& canvas, int width, int height, const Turn& turn);

}  // namespace trazel
