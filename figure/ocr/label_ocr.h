#pragma once

#include <functional>
#include <string>

#include "figure/ocr/grey_picture.h"
#include "figure/ocr/line_reading.h"

namespace trazel {

// Reads one line of a tick label's characters (a number's digits, separators and signs, and
// the "%", currency's signs, SI prefixes and units that may go with it) off its picture. The
// tests stand in for the OCR engine with a table of known texts.
class LabelOcr {
 public:
  virtual ~LabelOcr() = default;

  // The text of a picture of one line, as UTF-8 without the line's end: the first one among
  // the engine's tries that `acceptable` takes and that is sure (every character more likely
  // right than wrong, or read alike by an earlier try), else the first that `acceptable`
  // takes, else the first read.
  virtual LineReading read_line(const GreyPicture& picture,
                                const std::function<bool(const std::string&)>& acceptable) = 0;
};

}  // namespace trazel
