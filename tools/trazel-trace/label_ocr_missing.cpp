// A trazel-trace built without Tesseract reads no labels.
#include "engine/failure.h"
#include "tools/trazel-trace/label_ocr.h"

namespace trazel {

struct LabelOcr::Engine {};

LabelOcr::LabelOcr() { throw Failure(FailureCode::OcrNotBuiltIn); }

LabelOcr::~LabelOcr() = default;

std::string LabelOcr::read_line(const GreyPicture&,
                                const std::function<bool(const std::string&)>&) {
  return {};
}

}  // namespace trazel
