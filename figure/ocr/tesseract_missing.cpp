// A build without Tesseract reads no labels.
#include "engine/failure.h"
#include "figure/ocr/tesseract_ocr.h"

namespace trazel {

// Left empty, but defined: destroying the `unique_ptr<Engine>` members needs a complete type.
struct TesseractOcr::Engine {};

TesseractOcr::TesseractOcr() { throw Failure(FailureCode::OcrNotBuiltIn); }

TesseractOcr::~TesseractOcr() = default;

// Never reached, as the constructor always throws; defined because the base's pure virtual needs
// an override.
LineReading TesseractOcr::read_line(const GreyPicture&,
                                    const std::function<bool(const std::string&)>&) {
  return {};
}

LineReading TesseractOcr::read_text(const GreyPicture&) { return {}; }

}  // namespace trazel
