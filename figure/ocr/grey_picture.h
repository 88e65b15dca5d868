#pragma once

#include <cstdint>
#include <vector>

namespace trazel {

// A grey picture of text, dark on white (0 black, 255 white), for the OCR engine; a label's
// has a margin of one white pixel around its glyphs.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row after row
  // The separate shapes drawn in it, one wider than the line is tall counting one for each line
  // height: a text read from it has at least as many.
  int glyphs = 0;
};

}  // namespace trazel
