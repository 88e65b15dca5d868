/*
 * Keeps a picture in one row-major array and clips at its borders: writes outside are dropped,
 * reads there give kNoColor. Ellipses are written pixel by pixel through the same check.
 */
#include "engine/memory_canvas.h"

#include <algorithm>
#include <cstddef>

#include "engine/ellipse.h"

namespace trazel {
namespace {

// Widened before multiplying, so the product isn't limited to int; x 2, y 1 in width 5 gives 7.
std::size_t index_of(int x, int y, int width) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
         static_cast<std::size_t>(x);
}

}  // namespace

// A negative size counts as 0; pixels_ uses the clamped members, so they must stay declared before
// it.
MemoryCanvas::MemoryCanvas(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), kWhite) {}

bool MemoryCanvas::contains(int x, int y) const {
  return x >= 0 && x < width_ && y >= 0 && y < height_;
}

void MemoryCanvas::set_pixel(int x, int y, Color color) {
  if (!contains(x, y)) return;
  pixels_[index_of(x, y, width_)] = color;
}

Color MemoryCanvas::pixel(int x, int y) {
  if (!contains(x, y)) return kNoColor;
  return pixels_[index_of(x, y, width_)];
}

void MemoryCanvas::set_fill_color(Color color) { fill_ = color; }

void MemoryCanvas::draw_ellipse(int left, int top, int right, int bottom) {
  for_each_ellipse_pixel(left, top, right, bottom, [this](int x, int y, EllipsePart part) {
    set_pixel(x, y, part == EllipsePart::Outline ? kBlack : fill_);
  });
}

}  // namespace trazel
