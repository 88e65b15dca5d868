#pragma once

#include <string>

#include "figure/ocr/grey_picture.h"

namespace trazel {

// Reads one line of any text (a legend's name: letters, digits, signs, Greek) off its
// picture, dark on white. The tests stand in for the OCR engine with a table of known texts.
class TextOcr {
 public:
  virtual ~TextOcr() = default;

  // The line as UTF-8 without its end, empty when nothing is read.
  virtual std::string read_text(const GreyPicture& picture) = 0;
};

}  // namespace trazel
