#pragma once

#include <functional>

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "figure/series/stroke_colour.h"

namespace trazel {

// The pixels of a stroke as a lossy copy of the picture keeps them.
//
// JPEG keeps a picture's luma at full resolution but stores its chroma at half of it and
// quantises it coarsely, so the pixels of a thin coloured stroke keep their lightness but
// lose much of their hue to their neighbours: they are no longer blends of the curve's
// colour and the background's, and StrokeColour refuses them. Their luma still tells how
// much of the stroke each holds, and the chroma of their neighbourhood as a whole still
// tells whose stroke it is: a grey grid's neighbourhood has none, another curve's points
// elsewhere. Such a pixel is seen as the blend its luma tells.
class StrokeView {
 public:
  // lossy_copy: the picture was decoded from a lossy encoding (JPEG), whose chroma is spread
  // over neighbouring pixels, those of strokes beside the curve too.
  StrokeView(const StrokeColour& colour, bool lossy_copy)
      : colour_(colour), lossy_copy_(lossy_copy) {}

  // The pixel at (x, y) of the picture that pixel_at reads: its own colour, the
  // background's for a faint blend with no fuller pixel of a stroke near, or the blend of
  // the curve's colour and the background's that its luma and neighbourhood tell.
  Color pixel(const std::function<Color(int x, int y)>& pixel_at, int x, int y) const;

 private:
  StrokeColour colour_;
  bool lossy_copy_;
};

// A canvas that shows another through a StrokeView; drawing goes to the other.
class StrokeViewCanvas : public PictureCanvas {
 public:
  StrokeViewCanvas(PictureCanvas& canvas, const StrokeColour& colour, bool lossy_copy)
      : canvas_(canvas), view_(colour, lossy_copy) {}

  Color pixel(int x, int y) override;
  void set_fill_color(Color color) override { canvas_.set_fill_color(color); }
  void draw_ellipse(int left, int top, int right, int bottom) override {
    canvas_.draw_ellipse(left, top, right, bottom);
  }

 private:
  PictureCanvas& canvas_;
  StrokeView view_;
};

}  // namespace trazel
