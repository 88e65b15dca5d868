#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/series/stroke_colour.h"

namespace trazel {

// How a line is drawn: unbroken, or as pieces (dashes or dots) with gaps between them.
enum class LineStyle { Solid, Broken };

// The lines of one colour told apart by style: a solid one and a broken one. Every pixel of
// the colour inside the frame belongs to one of them or, where it is neither's surely, to
// none.
struct StyledLines {
  PlotFrame frame;  // the pixels strictly inside were read
  int width = 0;    // of the inside
  // Per pixel of the inside: 0 where it is not of the colour, 1 + the index of the line it
  // is of, or 255 where it is of neither surely.
  std::vector<std::uint8_t> owner;
  std::vector<LineStyle> styles;  // per line
  // Per line, the pixels across the gaps between its pieces, which the line runs through.
  std::vector<std::vector<std::uint8_t>> bridges;
  // Per pixel, whether it is of a symbol drawn on the broken line: a piece far larger than
  // the line's.
  std::vector<std::uint8_t> symbols;
};

// The colour's strokes split into a solid line and a broken one, or nothing when they are not
// surely that: a broken line is many short pieces whose neighbours lie at one regular step
// along it; a solid line is a stroke far longer than that step.
std::optional<StyledLines> split_by_style(PictureCanvas& canvas, const PlotFrame& frame,
                                          const StrokeColour& colour);

// How a line is shown alone: with its gaps filled in its colour, for a trace to follow it on
// through them; or as its symbols, which a broken line's pieces, however alike, never are.
enum class LineView { Bridged, Symbols };

// The picture with one of the lines alone, as `view` says: the pixels of the others, and those
// of none, as the background. Drawing goes through to the picture.
class StyledLineCanvas : public PictureCanvas {
 public:
  StyledLineCanvas(PictureCanvas& canvas, const StyledLines& lines, std::size_t line,
                   const StrokeColour& colour, LineView view);

  Color pixel(int x, int y) override;
  void set_fill_color(Color color) override { canvas_.set_fill_color(color); }
  void draw_ellipse(int left, int top, int right, int bottom) override {
    canvas_.draw_ellipse(left, top, right, bottom);
  }

 private:
  PictureCanvas& canvas_;
  const StyledLines& lines_;
  std::uint8_t own_;
  const StrokeColour& colour_;
  LineView view_;
};

}  // namespace trazel
