// The only file that speaks to Tesseract.
#include "figure/ocr/tesseract_ocr.h"

#include <leptonica/allheaders.h>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/failure.h"

namespace trazel {
namespace {

// Tesseract reads glyphs best some 30 pixels tall, so small labels are enlarged, with a white
// margin around them. They stay grey: the engine's recognizer reads the anti-aliased edges of
// small type, which a cut into black and white turns into other glyphs (a thin 5 into a 2, a
// light caret into nothing).
constexpr int kScales[] = {4, 3, 5, 2};
constexpr int kMargin = 12;

// The characters of tick labels: a number's digits, separators, signs and powers of ten
// (including the Unicode minus and the multiplication sign), then "%", the currencies' signs
// $ € £ ¥, the SI prefixes k M m µ n (the micro sign and the Greek mu) and the letters of the
// units s, Hz, V and W. Without ',' a thousands separator is read as a point. Letters that the
// engine takes for digits more often than charts write them are left out: G (giga) for a 6 or
// a 0, A for a 4, g for a 9, B for an 8.
constexpr const char* kLabelCharacters =
    "0123456789.,-+eEx^\xE2\x88\x92\xC3\x97"
    "%$\xE2\x82\xAC\xC2\xA3\xC2\xA5"
    "kMmn\xC2\xB5\xCE\xBC"
    "sHzVW";

// The dictionaries guess words, which numbers are not; not loading them saves time.
const std::vector<std::string> kVariables = {"load_system_dawg",  "load_freq_dawg",
                                             "load_punc_dawg",    "load_number_dawg",
                                             "load_unambig_dawg", "load_bigram_dawg"};

// A character read with a confidence below one half is more likely another: its reading is
// sure only when another enlargement reads the same.
constexpr float kSureConfidence = 50;

// The lowest confidence, in percent, of the characters (or words) of the last reading.
float least_confidence(tesseract::TessBaseAPI& api,
                       tesseract::PageIteratorLevel level = tesseract::RIL_SYMBOL) {
  float least = 100;
  const std::unique_ptr<tesseract::ResultIterator> parts(api.GetIterator());
  if (!parts || parts->Empty(level)) return least;
  do {
    least = std::min(least, parts->Confidence(level));
  } while (parts->Next(level));
  return least;
}

struct PixDeleter {
  void operator()(Pix* pix) const { pixDestroy(&pix); }
};
using PixPointer = std::unique_ptr<Pix, PixDeleter>;

// The text that the engine read off the picture last given, without the line's end.
std::string last_text(tesseract::TessBaseAPI& api) {
  const std::unique_ptr<char[]> text(api.GetUTF8Text());
  std::string line = text ? std::string(text.get()) : std::string();
  while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

// A legend's text line is enlarged to about this height, the glyph size Tesseract reads best.
constexpr int kTextLineHeight = 40;
constexpr int kMostTextScale = 6;

PixPointer prepared(const GreyPicture& picture, int scale) {
  PixPointer grey(pixCreate(picture.width, picture.height, 8));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      pixSetPixel(grey.get(), x, y,
                  picture.pixels[static_cast<std::size_t>(y) * picture.width + x]);
    }
  }
  PixPointer large(pixScaleGrayLI(grey.get(), scale, scale));
  PixPointer framed(pixAddBorder(large.get(), kMargin, 255));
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
  engine_->api.SetVariable("tessedit_char_whitelist", kLabelCharacters);
  engine_->api.SetVariable("debug_file", "/dev/null");
}

TesseractOcr::~TesseractOcr() = default;

LineReading TesseractOcr::read_text(const GreyPicture& picture) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  if (!text_engine_) {
    auto engine = std::make_unique<Engine>();
    if (engine->api.Init(nullptr, "eng", tesseract::OEM_LSTM_ONLY) != 0) {
      throw Failure(FailureCode::OcrDataMissing);
    }
    engine->api.SetPageSegMode(tesseract::PSM_SINGLE_LINE);
    engine->api.SetVariable("debug_file", "/dev/null");
    text_engine_ = std::move(engine);
  }
  tesseract::TessBaseAPI& api = text_engine_->api;
  const int scale = std::clamp(kTextLineHeight / picture.height, 1, kMostTextScale);
  LineReading first;
  bool sure = true;
  for (const int enlargement : {scale, scale + 1}) {
    const PixPointer pix = prepared(picture, enlargement);
    api.SetImage(pix.get());
    const std::string line = last_text(api);
    sure = sure && least_confidence(api, tesseract::RIL_WORD) >= kSureConfidence;
    if (enlargement == scale) {
      first.text = line;
    } else {
      sure = sure && line == first.text;
    }
  }
  first.sure = sure && !first.text.empty();
  return first;
}

LineReading TesseractOcr::read_line(const GreyPicture& picture,
                                    const std::function<bool(const std::string&)>& acceptable) {
  if (picture.width <= 0 || picture.height <= 0) return {};
  LineReading result;
  std::vector<std::string> taken;  // the readings `acceptable` took, each once
  for (const int scale : kScales) {
    const PixPointer pix = prepared(picture, scale);
    engine_->api.SetImage(pix.get());
    const std::string line = last_text(engine_->api);
    if (scale == kScales[0]) result.text = line;
    if (!acceptable(line)) continue;
    const bool again = std::find(taken.begin(), taken.end(), line) != taken.end();
    if (again || least_confidence(engine_->api) >= kSureConfidence) return {line, true};
    if (taken.empty()) result.text = line;
    taken.push_back(line);
  }
  return result;
}

}  // namespace trazel
