#pragma once

#include <functional>
#include <string>

#include "figure/ocr/grey_picture.h"

namespace trazel {

// Reads one line of a number's characters (digits, point, signs, e, x, ^ and the Unicode
// minus) off a picture of a tick label. The tests stand in for the OCR engine with a table
// of known texts.
class LabelOcr {
 public:
  virtual ~LabelOcr() = default;

  // The text of a picture of one line, as UTF-8 without the line's end: the first
  // reading that `acceptable` takes among the engine's tries, else its first.
  virtual std::string read_line(const GreyPicture& picture,
                                const std::function<bool(const std::string&)>& acceptable) = 0;
};

}  // namespace trazel
