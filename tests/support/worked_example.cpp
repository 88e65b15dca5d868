/*
 * Builds the worked example's stages from the header's constants: its pixels, the canvas painted
 * with them, the state after the clicks and the resulting list. The list is made from literal
 * lines, not by tracing, so it can serve as an independent expected value.
 */
#include "tests/support/worked_example.h"

namespace trazel {

std::vector<PixelPoint> worked_example_pixels() {
  std::vector<PixelPoint> pixels{kStartClick};
  pixels.insert(pixels.end(), kWorkedExampleCurve.begin(), kWorkedExampleCurve.end());
  return pixels;
}

PointList worked_example_list() {
  PointList list;
  for (const char* line : {"9.315\t2.350", "9.758\t2.400", "10.202\t2.667", "10.645\t2.700"}) {
    list.append(line);
  }
  return list;
}

MemoryCanvas worked_example_canvas(Color curve) {
  MemoryCanvas canvas(200, 400);
  for (const PixelPoint p : worked_example_pixels()) canvas.set_pixel(p.x, p.y, curve);
  return canvas;
}

DigitizingState worked_example_picks(PictureCanvas& canvas) {
  DigitizingState state;
  window_created(state);
  picture_loaded(state);
  references_requested(state);
  // A click passes only its position, so the order here must stay: upper, lower, start.
  for (const PixelPoint click : {kUpperClick, kLowerClick, kStartClick}) {
    clicked_at(state, canvas, click.x, click.y);
  }
  return state;
}

}  // namespace trazel
