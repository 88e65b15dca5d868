/*
 * Reads and draws straight in a pixel buffer that the caller owns, converting between its words
 * and the engine's colours. Reading and drawing test coordinates against the same bounds, and the
 * fill set last applies to later ellipses.
 */
#include "platform/bitmap_canvas.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "engine/ellipse.h"

namespace trazel {

// Negative sizes become zero, which puts every coordinate outside. The buffer must outlive the
// canvas.
BitmapCanvas::BitmapCanvas(std::uint32_t* pixels, int width, int height,
                           std::ptrdiff_t pixels_per_row, ChangeHandler on_change)
    : pixels_(pixels),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_per_row_(pixels_per_row),
      on_change_(std::move(on_change)) {}

Color BitmapCanvas::pixel(int x, int y) {
  if (x < 0 || x >= width_ || y < 0 || y >= height_) return kNoColor;
  // The row step counts pixels, not bytes, and may exceed the width.
  return color_from_rgb32(pixels_[y * pixels_per_row_ + x]);
}

void BitmapCanvas::set_fill_color(Color color) { fill_ = color; }

void BitmapCanvas::draw_ellipse(int left, int top, int right, int bottom) {
  const std::uint32_t outline = rgb32_from_color(kBlack);
  const std::uint32_t fill = rgb32_from_color(fill_);
  // Inverted limits let the first pixel inside set all four bounds.
  int changed_left = INT_MAX;
  int changed_top = INT_MAX;
  int changed_right = INT_MIN;
  int changed_bottom = INT_MIN;
  for_each_ellipse_pixel(left, top, right, bottom, [&](int x, int y, EllipsePart part) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    pixels_[y * pixels_per_row_ + x] = part == EllipsePart::Outline ? outline : fill;
    changed_left = std::min(changed_left, x);
    changed_top = std::min(changed_top, y);
    changed_right = std::max(changed_right, x);
    changed_bottom = std::max(changed_bottom, y);
  });
  // Nothing to repaint when the whole ellipse fell outside the picture.
  if (on_change_ && changed_left <= changed_right) {
    // Adding one makes the far edges exclusive: changed columns 2 to 8 are reported as 2 and 9.
    on_change_(changed_left, changed_top, changed_right + 1, changed_bottom + 1);
  }
}

}  // namespace trazel
