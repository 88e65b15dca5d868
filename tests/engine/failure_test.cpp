/*
 * Checks that a Failure built from a code and its arguments keeps the code and gives the exact
 * message a user sees. A table pairs codes and arguments with the finished texts, and a second
 * test passes arguments that could disturb the formatting. The failures are constructed directly
 * and not thrown, so nothing here depends on the code that raises them.
 */
#include "engine/failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trazel {
namespace {

// One failure and its wanted text. The arguments are strings even where they stand for numbers,
// and they are listed in the order in which the message uses them.
struct Case {
  FailureCode code;
  std::vector<std::string> arguments;
  const char* text;
};

// Each message as the error box and trazel-trace show it, its arguments in place.
TEST(Failure, EachCodeGivesItsMessage) {
  // Arguments arrive without the punctuation that the message adds: "dib" is shown as (.dib) and
  // 42 as #42. PictureTooLarge takes three, the picture's size, the pixel limit and the side
  // limit, so swapping the last two would show as "8 pixels and 80 on a side".
  const Case cases[] = {
      {FailureCode::InvalidOperation, {}, "Invalid floating point operation"},
      {FailureCode::DivisionByZero, {}, "Floating point division by zero"},
      {FailureCode::Overflow, {}, "Floating point overflow"},
      {FailureCode::NotAValidNumber, {"1,5x"}, "'1,5x' is not a valid floating point value"},
      {FailureCode::ToleranceOutOfRange, {}, "La tolerancia debe estar entre 0 y 100"},
      {FailureCode::CannotOpenFile, {"/tmp/a.bmp"}, "Cannot open file /tmp/a.bmp"},
      {FailureCode::CannotCreateFile, {"out.txt"}, "Cannot create file out.txt"},
      {FailureCode::StreamReadError, {}, "Stream read error"},
      {FailureCode::StreamWriteError, {}, "Stream write error"},
      {FailureCode::OutOfMemory, {}, "Out of memory"},
      {FailureCode::BitmapNotValid, {}, "Bitmap image is not valid"},
      {FailureCode::PngNotValid, {}, "PNG image is not valid"},
      {FailureCode::IconNotValid, {}, "Icon image is not valid"},
      {FailureCode::MetafileNotValid, {}, "Metafile is not valid"},
      {FailureCode::JpegError, {"42"}, "JPEG error #42"},
      {FailureCode::GifNotValid, {}, "Not a valid GIF picture"},
      {FailureCode::TiffNotValid, {}, "Not a valid TIFF picture"},
      {FailureCode::TiffNotSupported,
       {"no 64-bit samples"},
       "TIFF picture of a kind that cannot be read (no 64-bit samples)"},
      {FailureCode::WebpNotValid, {}, "Not a valid WebP picture"},
      {FailureCode::PictureSizeNotValid,
       {"-1 x 5 pixels"},
       "Picture size is not valid (-1 x 5 pixels)"},
      {FailureCode::PictureTooLarge,
       {"9 x 9 pixels", "80", "8"},
       "Picture is too large (9 x 9 pixels); at most 80 pixels and 8 on a side"},
      {FailureCode::UnknownExtension, {"dib"}, "Unknown picture file extension (.dib)"},
      {FailureCode::UnknownPictureFormat, {}, "Unknown picture format"},
      {FailureCode::ImageHoldsNoBitmap, {}, "Can only modify an image if it contains a bitmap"},
      {FailureCode::NoPlotFrameFound, {}, "No plot frame found; give --upper and --lower"},
      {FailureCode::NoPixelOfColour, {"#FF0000"}, "No pixel of colour #FF0000 in the plot frame"},
      {FailureCode::TraceAlongFrame,
       {"#808080"},
       "The trace of colour #808080 runs along the plot frame, not a curve; give --start"},
      {FailureCode::HorizontalAxisUnread,
       {},
       "Cannot read the horizontal axis; give --x0 and --dx"},
      {FailureCode::VerticalAxisUnread, {}, "Cannot read the vertical axis; give --y0 and --dy"},
      {FailureCode::OcrNotBuiltIn,
       {},
       "This trazel-trace was built without OCR; give --x0, --dx, --y0 and --dy"},
      {FailureCode::OcrDataMissing,
       {},
       "Cannot load the OCR engine's English data (package tesseract-ocr-eng)"},
  };
  for (const Case& c : cases) {
    const Failure failure(c.code, c.arguments);
    // The wanted text labels a mismatch, since a bare code would print only as a number or bytes.
    EXPECT_EQ(failure.code(), c.code) << c.text;
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(failure.what(), c.text);
  }
}

// A text the user typed goes into the message as it stands, format signs and all.
TEST(Failure, AnArgumentIsNeverReadAsAFormat) {
  // The argument holds a conversion and a lone percent sign. If the finished message were passed
  // through a formatter again, "%s" would ask for a value that is not there; here both have to
  // come out unchanged between the quotes.
  EXPECT_STREQ(Failure(FailureCode::NotAValidNumber, {"%s%"}).what(),
               "'%s%' is not a valid floating point value");
  EXPECT_STREQ(Failure(FailureCode::CannotOpenFile, {""}).what(), "Cannot open file ");
}

}  // namespace
}  // namespace trazel
