#include "figure/legend/legend_pixels.h"

namespace trazel {

LegendPixels::LegendPixels(PictureCanvas& canvas, int picture_width, int picture_height)
    : width(picture_width), height(picture_height) {
  colours.reserve(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) colours.push_back(canvas.pixel(x, y));
  }
}

}  // namespace trazel
