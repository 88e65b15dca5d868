#pragma once

#include <memory>

#include "figure/ocr/label_ocr.h"
#include "figure/ocr/text_ocr.h"

namespace trazel {

// The Tesseract OCR engine, loaded once and kept for every label of the run.
class TesseractOcr : public LabelOcr, public TextOcr {
 public:
  // Throws Failure "Cannot load the OCR engine's English data (package tesseract-ocr-eng)",
  // or in a build without Tesseract the failure that says so.
  TesseractOcr();
  ~TesseractOcr() override;
  TesseractOcr(const TesseractOcr&) = delete;
  TesseractOcr& operator=(const TesseractOcr&) = delete;

  // Tries the picture enlarged a few ways in turn: a glyph that one enlargement leaves unread
  // or misreads is often read right at another.
  LineReading read_line(const GreyPicture& picture,
                        const std::function<bool(const std::string&)>& acceptable) override;

  // Reads with every character the engine knows and its dictionaries of words, by a second
  // engine loaded at the first text, so the labels' reading stays as it was. Throws as the
  // constructor.
  LineReading read_text(const GreyPicture& picture) override;

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<Engine> text_engine_;
};

}  // namespace trazel
