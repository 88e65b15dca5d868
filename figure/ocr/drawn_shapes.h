#pragma once

#include <string_view>

#include "figure/ocr/grey_picture.h"

namespace trazel {

// The most separate shapes the characters of a UTF-8 text may be drawn with: '%' three,
// 'i', 'j', 'µ' (the micro sign or the Greek mu), ':' and ';' two, and 'M', 'm' and 'W', which
// may be wider than their line is tall, two as one shape that wide counts; every other
// character one. A text read off a picture with more glyphs than that lost some of them.
int most_drawn_shapes(std::string_view text);

// The widest the characters of a UTF-8 text may be drawn side by side, in heights of their
// line: '%', 'M', 'm' and 'W' one and a half, every other character one. A text read off a
// picture wider than that lost some of its characters, such as a digit run into the next.
double most_drawn_width(std::string_view text);

// Whether a reading of a label's picture (with its margin of one white pixel), as the OCR
// engine gave it, may hold all that the picture shows: no fewer shapes than its glyphs, its
// spaces none, and wide enough to fill it, its spaces some ("1 000").
bool reads_whole_picture(std::string_view text, const GreyPicture& picture);

}  // namespace trazel
