#pragma once

#include <optional>

#include "figure/ocr/grey_picture.h"

namespace trazel {

// A run of a picture's columns, both ends included.
struct ColumnSpan {
  int first = 0;
  int last = -1;
};

// The columns between the base and the exponent of a power written out on one line in a
// label's picture, as "10^4.5", that hold its caret: a chevron hanging from the top of the line
// and ending above its lower third, with digits on either side. Nothing unless the shape is
// surely one: a raised digit, a degree sign or an asterisk is none.
std::optional<ColumnSpan> find_caret(const GreyPicture& label);

}  // namespace trazel
