#pragma once

#include "figure/ocr/grey_picture.h"
#include "figure/ocr/line_reading.h"

namespace trazel {

// Reads one line of any text (a legend's name: letters, digits, signs, Greek) off its
// picture, dark on white. The tests stand in for the OCR engine with a table of known texts.
class TextOcr {
 public:
  virtual ~TextOcr() = default;

  // The line as UTF-8 without its end, empty when nothing is read; sure when the engine reads
  // it alike at two enlargements, each word more likely right than wrong.
  virtual LineReading read_text(const GreyPicture& picture) = 0;
};

}  // namespace trazel
