#pragma once

#include <cstdint>
#include <vector>

namespace trazel {

// A grey picture of text, dark on white (0 black, 255 white), for the OCR engine.
struct GreyPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row after row
  int glyphs = 0;  // the separate shapes drawn in it: a text read from it has at least as many
  // The same with the glyphs' faint anti-aliased fringe kept, or empty: a reading that changes
  // with it hangs on pixels the engine half sees, and is doubtful.
  std::vector<std::uint8_t> fringed;
};

}  // namespace trazel
