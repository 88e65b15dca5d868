#pragma once

#include <optional>
#include <string>

#include "figure/ocr/tesseract_ocr.h"
#include "tools/trazel-trace/command_line.h"

namespace trazel {

// What one picture's job writes: its list in the chosen format and, when asked, the picture
// with its markers.
struct PictureOutputs {
  std::string text;
  std::optional<std::string> marked;
};

enum class MarkedKind { None, Png, Bmp };

// The job of one picture with the options given, its list in `format`. The OCR engine is loaded on
// the first picture whose axes are read and kept for the next ones. Throws Failure, or UsageError
// for a position outside the picture.
PictureOutputs trace_picture(const ToolOptions& options, const std::string& picture,
                             OutputFormat format, MarkedKind marked,
                             std::optional<TesseractOcr>& ocr);

// A marked picture's name ending in .png asks for a PNG, any other for a bitmap.
MarkedKind marked_kind_of(const std::string& name);

}  // namespace trazel
