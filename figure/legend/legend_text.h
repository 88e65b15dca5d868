#pragma once

#include <optional>

#include "engine/color.h"
#include "figure/legend/legend_pixels.h"
#include "figure/ocr/grey_picture.h"
#include "figure/series/pixel_box.h"

namespace trazel {

// A line of text beside a legend's swatch: where it is and its picture for the OCR engine.
struct TextLine {
  PixelBox box;
  GreyPicture picture;  // the text alone, dark on white, with a margin of one white pixel
  // Whether the line ends clear of all else: a colour or other ink within a word's space of
  // its last glyph (a curve or a marker drawn over the name) may hide the rest of the name.
  bool whole = true;
  // How many words the gaps between the glyphs show for sure: a gap a third of the line's
  // height wide and twice the letters' usual gap parts two.
  int words = 1;
};

enum class TextSide { Right, Left };

// The line of text that starts just beside the swatch on that side, within `bounds`: glyphs
// (grey shapes set off from the fill behind them) of which the first lies at most a few of
// its heights from the swatch and crosses the swatch's middle row, then the glyphs that follow
// with gaps no wider than a word's space, up to a colour or a wider gap. Nothing when no glyph
// starts there. A name may start farther off when told (`far_start`): one of names aligned on
// their first glyphs before the samples, shorter than the longest.
std::optional<TextLine> text_beside(const LegendPixels& pixels, const PixelBox& swatch,
                                    TextSide side, const PixelBox& bounds, bool far_start = false);

// Whether a black or grey swatch stands apart from its name as a swatch does and a word's
// first glyph does not: nothing but the fill between them, over a gap wider than a letter's,
// and nothing as close on the swatch's other side.
bool set_apart(const LegendPixels& pixels, const PixelBox& swatch, const TextLine& text,
               TextSide side);

}  // namespace trazel
