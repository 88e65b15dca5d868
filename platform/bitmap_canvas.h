#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "engine/picture_canvas.h"

namespace trazel {

// The canvas over 0xFFRRGGBB pixels (a Bitmap's or a QImage::Format_RGB32's):
// reads give 0x00BBGGRR, kNoColor outside; markers use the engine's rasterizer
// with a black one-pixel pen. Both the window and the command-line tool draw
// through it, so both give the same pixels.
class BitmapCanvas : public PictureCanvas {
 public:
  // Told the rectangle (right and bottom excluded, clipped) that a drawing changed.
  using ChangeHandler = std::function<void(int left, int top, int right, int bottom)>;

  BitmapCanvas(std::uint32_t* pixels, int width, int height, std::ptrdiff_t pixels_per_row,
               ChangeHandler on_change = {});

  Color fill_color() const { return fill_; }

  Color pixel(int x, int y) override;
  void set_fill_color(Color color) override;
  void draw_ellipse(int left, int top, int right, int bottom) override;

 private:
  std::uint32_t* pixels_;
  int width_;
  int height_;
  std::ptrdiff_t pixels_per_row_;
  ChangeHandler on_change_;
  Color fill_ = 0x00FFFFFFu;
};

// 0xFFRRGGBB to 0x00BBGGRR and back.
constexpr Color color_from_rgb32(std::uint32_t rgb32) {
  return ((rgb32 >> 16) & 0xFFu) | (rgb32 & 0xFF00u) | ((rgb32 & 0xFFu) << 16);
}
constexpr std::uint32_t rgb32_from_color(Color color) {
  return 0xFF000000u | ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
}

}  // namespace trazel
