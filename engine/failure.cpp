/*
 * Builds the text that a thrown Failure carries. The constructor looks up the code's format in a
 * constant table, replaces each %s with an argument and hands the result to std::runtime_error,
 * whose what() then returns it. The table is indexed by the code's numeric value, so its order
 * must follow the enum, which a compile-time check compares row by row.
 */
#include "engine/failure.h"

#include <cstddef>

namespace trazel {
namespace {

struct Message {
  // Read only by the order check; the lookup goes by position.
  FailureCode code;
  const char* format;
};

// The one list of messages, in the order of FailureCode.
constexpr Message kMessages[] = {
    {FailureCode::InvalidOperation, "Invalid floating point operation"},
    {FailureCode::DivisionByZero, "Floating point division by zero"},
    {FailureCode::Overflow, "Floating point overflow"},
    {FailureCode::NotAValidNumber, "'%s' is not a valid floating point value"},
    {FailureCode::ToleranceOutOfRange, "La tolerancia debe estar entre 0 y 100"},
    {FailureCode::CannotOpenFile, "Cannot open file %s"},
    {FailureCode::CannotCreateFile, "Cannot create file %s"},
    {FailureCode::StreamReadError, "Stream read error"},
    {FailureCode::StreamWriteError, "Stream write error"},
    {FailureCode::OutOfMemory, "Out of memory"},
    {FailureCode::BitmapNotValid, "Bitmap image is not valid"},
    {FailureCode::PngNotValid, "PNG image is not valid"},
    {FailureCode::IconNotValid, "Icon image is not valid"},
    {FailureCode::MetafileNotValid, "Metafile is not valid"},
    {FailureCode::JpegError, "JPEG error #%s"},
    {FailureCode::GifNotValid, "Not a valid GIF picture"},
    {FailureCode::TiffNotValid, "Not a valid TIFF picture"},
    {FailureCode::TiffNotSupported, "TIFF picture of a kind that cannot be read (%s)"},
    {FailureCode::WebpNotValid, "Not a valid WebP picture"},
    {FailureCode::PictureSizeNotValid, "Picture size is not valid (%s)"},
    {FailureCode::PictureTooLarge, "Picture is too large (%s); at most %s pixels and %s on a side"},
    {FailureCode::UnknownExtension, "Unknown picture file extension (.%s)"},
    {FailureCode::UnknownPictureFormat, "Unknown picture format"},
    {FailureCode::ImageHoldsNoBitmap, "Can only modify an image if it contains a bitmap"},
    {FailureCode::NoPlotFrameFound, "No plot frame found; give --upper and --lower"},
    {FailureCode::NoPixelOfColour, "No pixel of colour %s in the plot frame"},
    {FailureCode::TraceAlongFrame,
     "The trace of colour %s runs along the plot frame, not a curve; give --start"},
    {FailureCode::HorizontalAxisUnread, "Cannot read the horizontal axis; give --x0 and --dx"},
    {FailureCode::VerticalAxisUnread, "Cannot read the vertical axis; give --y0 and --dy"},
    {FailureCode::OcrNotBuiltIn,
     "This trazel-trace was built without OCR; give --x0, --dx, --y0 and --dy"},
    {FailureCode::OcrDataMissing,
     "Cannot load the OCR engine's English data (package tesseract-ocr-eng)"},
    {FailureCode::NoSeriesFound, "No series found in the plot frame"},
    {FailureCode::SeveralSeriesInList,
     "%s series found, which one list cannot hold; give --format csv or json"},
};

// True when row i holds the code whose value is i, as row 2 holds Overflow. Two swapped rows would
// give each code the other's text, so they stop the build.
constexpr bool in_code_order() {
  for (std::size_t i = 0; i < std::size(kMessages); ++i) {
    if (static_cast<std::size_t>(kMessages[i].code) != i) return false;
  }
  return true;
}
static_assert(in_code_order(), "kMessages must list every FailureCode in order");

// Each %s takes the next argument whole, so an argument's own % signs stay as they are.
std::string format_message(const char* format, const std::vector<std::string>& arguments) {
  std::string text;
  std::size_t next = 0;
  for (const char* at = format; *at != '\0'; ++at) {
    // With "JPEG error #%s", the argument "53" gives "JPEG error #53". Once the arguments run out,
    // a further %s is copied as it stands; surplus arguments are ignored.
    if (at[0] == '%' && at[1] == 's' && next < arguments.size()) {
      text += arguments[next++];
      // Steps onto the 's'; the loop's own increment then passes it.
      ++at;
    } else {
      text += *at;
    }
  }
  return text;
}

}  // namespace

// The code must be one of the enumerators, since it is used as an index without a check. The
// pointer is to a string literal, so it stays valid for the whole run.
const char* failure_format(FailureCode code) {
  return kMessages[static_cast<std::size_t>(code)].format;
}

// The base is initialised before code_, so the format is looked up from the parameter, not the
// member.
Failure::Failure(FailureCode code, const std::vector<std::string>& arguments)
    : std::runtime_error(format_message(failure_format(code), arguments)), code_(code) {}

}  // namespace trazel
