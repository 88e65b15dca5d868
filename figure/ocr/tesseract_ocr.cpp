// The only file that speaks to Tesseract.
#include "figure/ocr/tesseract_ocr.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>

#include <optional>
#include <vector>

#include "engine/failure.h"

namespace trazel {
namespace {

// Tesseract reads glyphs best some 30 pixels tall, so small labels are enlarged, then
// made black and white with a white margin around them.
constexpr int kScales[] = {4, 3, 5, 2};
constexpr int kThreshold = 160;
constexpr int kMargin = 12;

// The dictionaries guess words, which numbers are not; not loading them saves time.
const std::vector<std::string> kVariables = {"load_system_dawg",  "load_freq_dawg",
                                             "load_punc_dawg",    "load_number_dawg",
                                             "load_unambig_dawg", "load_bigram_dawg"};

struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPointer = std::unique_ptr<Pix, PixDeleter>;

PixPointer prepared(const GreyPicture& picture, int scale) {
  PixPointer grey(pixCreate(picture.width, picture.height, 8));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      pixSetPixel(grey.get(), x, y,
                  picture.pixels[static_cast<std::size_t>(y) * picture.width + x]);
    }
  }
  PixPointer large(pixScaleGrayLI(grey.get(), scale, scale));
  PixPointer binary(pixThresholdToBinary(large.get(), kThreshold));
  PixPointer framed(pixAddBorder(binary.get(), kMargin, 0));
  pixSetResolution(framed.get(), 300, 300);
  return framed;
}

}  // namespace

struct TesseractOcr::Engine {
  tesseract::TessBaseAPI api;
};

TesseractOcr::TesseractOcr() : engine_(std::make_unique<Engine>()) {
  const std::vector<std::string> values(kVariables.size(), "0");
  if (engine_->api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY, nullptr, 0, &kVariables, &values,
                        false) != 0) {
    throw Failure(FailureCode::OcrDataMissing);
  }
  engine_->api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
  engine_->api.SetVariable("tessedit_char_whitelist", "0123456789.-+eEx^\xE2\x88\x92");
  engine_->api.SetVariable("debug_file", "/dev/null");
}

TesseractOcr::~TesseractOcr() = default;

std::string TesseractOcr::read_line(const GreyPicture& picture,
                                    const std::function<bool(const std::string&)>& acceptable) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  std::optional<std::string> first;
  for (const int scale : kScales) {
    const PixPointer pix = prepared(picture, scale);
    engine_->api.SetImage(pix.get());
    const std::unique_ptr<char[]> text(engine_->api.GetUTF8Text());
    std::string line = text ? std::string(text.get()) : std::string();
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
    if (acceptable(line)) return line;
    if (!first) first = line;
  }
  return *first;
}

}  // namespace trazel
