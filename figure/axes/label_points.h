#pragma once

#include <vector>

#include "figure/axes/label_caret.h"
#include "figure/ocr/grey_picture.h"

namespace trazel {

// The columns of the points (and commas) standing between a label's glyphs, told by where
// their ink lies: columns whose ink all lies in the lower third of the line and reaches its
// lowest row, holding a pixel of text ink, with a glyph reaching higher on either side and no
// stroke running into it along a row (the foot of a serif 1 does, the bar of a 2). In small grey
// type such a point is a faint pixel or two that may touch the next digit at a corner, so that the
// shapes of the picture would join it to that digit.
std::vector<ColumnSpan> baseline_points(const GreyPicture& label);

// The picture with a white column set between every point and a glyph it touches or lies next
// to: an OCR engine reading small type misses a point closer than a pixel to the digits beside
// it ("25" for "2.5"). A point a blank column apart already stays where it is, so that a comma
// whose faint tail is lost keeps the tight place that tells it from a point.
GreyPicture points_set_apart(const GreyPicture& label);

// The picture with a white column set in each run of columns between two glyphs' cores (the
// darker third of its ink) that holds only their faint edges: small type set tight runs one
// glyph's anti-aliased edge into the next, and an OCR engine may then read neither.
GreyPicture glyphs_set_apart(const GreyPicture& label);

}  // namespace trazel
