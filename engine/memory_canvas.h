#pragma once

#include <vector>

#include "engine/picture_canvas.h"

namespace trazel {

// An in-memory picture: white at start, black one-pixel pen, white fill.
class MemoryCanvas : public PictureCanvas {
 public:
  MemoryCanvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  Color fill_color() const { return fill_; }

  // Sets one pixel directly (for building pictures); ignored outside the picture.
  void set_pixel(int x, int y, Color color);

  Color pixel(int x, int y) override;
  void set_fill_color(Color color) override;
  void draw_ellipse(int left, int top, int right, int bottom) override;

 private:
  bool contains(int x, int y) const;

  int width_;
  int height_;
  std::vector<Color> pixels_;
  Color fill_ = kWhite;
};

}  // namespace trazel
