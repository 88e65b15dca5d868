#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "figure/ocr/grey_picture.h"
#include "figure/series/pixel_box.h"

namespace trazel {

// A glyph's pixels differ from the background by more than a third of the whole range:
// the core of a stroke does, whatever its grey; its anti-aliased fringe may not.
inline constexpr int kTextInk = 170;
// A fringe's pixels differ from the background by more than a JPEG copy's noise.
inline constexpr int kFringeInk = 212;

// The text beside a tick: its glyphs in their box, and apart from them the raised
// glyphs at its end (the 3 of a 10 with a raised 3), which an OCR engine reads into
// the line of the others.
// A minus sign before either part, a thin bar, is not in its picture but told apart.
struct TickLabel {
  PixelBox box;
  GreyPicture base;
  bool negative = false;
  std::optional<GreyPicture> superscript;
  bool superscript_negative = false;
};

// A part of the picture as text ink: 0 where a pixel differs most from the part's
// background (its most common grey), 255 on the background, so that light text on a dark
// background reads as dark text on white. `box` is where it lies in the picture, or in
// the turned picture it was turned into.
struct InkArea {
  PixelBox box;
  std::vector<std::uint8_t> ink;  // row after row

  std::uint8_t at(int x, int y) const { return ink[index(x, y)]; }
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - box.top) * box.width() + (x - box.left);
  }
};

InkArea read_ink(PictureCanvas& canvas, const PixelBox& box);

// The most common grey of a part of the picture, its pixels outside the picture left out;
// white when it has none.
int background_grey(PictureCanvas& canvas, const PixelBox& box);

// The area turned a quarter clockwise, so that text reading upwards reads across; its box
// starts at (0, 0). `picture_box` gives a box of the turned area back in the picture.
InkArea turned(const InkArea& area);
PixelBox picture_box(const InkArea& original, const PixelBox& turned_box);

// The connected glyphs of an area, by 8-neighbourhood.
struct Glyphs {
  const InkArea* area;
  std::vector<int> owner;  // per pixel of the area: its glyph, or -1
  std::vector<PixelBox> boxes;
};

Glyphs find_glyphs(const InkArea& area);

// Small serif type draws a thin diagonal in pixels too faint to be ink, which breaks its
// glyph into pieces stacked one just above the other (the arc and the foot of a 2); the
// glyphs of a number stand side by side.
bool stacked_pieces(const PixelBox& a, const PixelBox& b);

// The glyphs of one label: the seed and the glyphs of `usable` on its line close enough
// to it, sorted.
std::vector<int> grow_label(const Glyphs& glyphs, int seed, const std::vector<bool>& usable);

PixelBox box_of(const Glyphs& glyphs, const std::vector<int>& members);

// The label's ink alone, a pixel wider than its glyphs' box on each side: their pixels and
// their faint fringe, the rest background.
InkArea label_ink(const Glyphs& glyphs, const std::vector<int>& members);

// The label's pictures: its raised glyphs right of the last one on the baseline apart,
// a leading minus bar taken out of each part, and a shape in the middle of another's box (the
// dot in a monospace zero) left out.
TickLabel make_label(const Glyphs& glyphs, const std::vector<int>& members);

}  // namespace trazel
