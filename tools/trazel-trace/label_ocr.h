#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/axis_ticks.h"

namespace trazel {

// The OCR engine, loaded once and kept for every label of the run: reads one line of
// a number's characters (digits, point, signs, e, x, ^ and the Unicode minus).
class LabelOcr {
 public:
  // Throws Failure "Cannot load the OCR engine's English data (package tesseract-ocr-eng)".
  LabelOcr();
  ~LabelOcr();
  LabelOcr(const LabelOcr&) = delete;
  LabelOcr& operator=(const LabelOcr&) = delete;

  // The text of a picture of one line, as UTF-8 without the line's end: the first
  // reading that `acceptable` takes, the picture enlarged a few ways in turn (a glyph
  // that one enlargement leaves unread is often read at another), else the first.
  std::string read_line(const GreyPicture& picture,
                        const std::function<bool(const std::string&)>& acceptable);

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

}  // namespace trazel
