#pragma once

#include <utility>
#include <vector>

#include "figure/ocr/grey_picture.h"

namespace trazel {

// The separate shapes of a picture's cores, the darker half of its ink, by 8-neighbourhood:
// each as its pixels (x, y). Two glyphs that touch by their fringes (a 0 and the caret beside
// it in small type) are apart in them.
std::vector<std::vector<std::pair<int, int>>> glyph_cores(const GreyPicture& picture);

}  // namespace trazel
