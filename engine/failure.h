#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace trazel {

// Every kind of failure the program reports. The text of each is written once, in
// failure.cpp; code that must tell failures apart compares these, never the text.
enum class FailureCode {
  // Arithmetic
  InvalidOperation,
  DivisionByZero,
  Overflow,
  NotAValidNumber,  // the text read
  ToleranceOutOfRange,
  // Files and pictures
  CannotOpenFile,    // the file's name
  CannotCreateFile,  // the file's name
  StreamReadError,
  StreamWriteError,
  OutOfMemory,
  BitmapNotValid,
  PngNotValid,
  IconNotValid,
  MetafileNotValid,
  JpegError,  // the decoder's message code
  GifNotValid,
  TiffNotValid,
  TiffNotSupported,  // libtiff's reason
  WebpNotValid,
  PictureSizeNotValid,  // the size
  PictureTooLarge,      // the size, the most pixels, the longest side
  UnknownExtension,     // the extension, without its dot
  UnknownPictureFormat,
  ImageHoldsNoBitmap,
  // The command-line tool's own steps
  NoPlotFrameFound,
  NoPixelOfColour,  // the colour as #RRGGBB
  TraceAlongFrame,  // the colour as #RRGGBB
  HorizontalAxisUnread,
  VerticalAxisUnread,
  OcrNotBuiltIn,
  OcrDataMissing,
  NoSeriesFound,
  SeveralSeriesInList,  // how many
};

// A failure shown to the user: its message is the exact text of the error box (without the
// full stop that the box may append), made from its code's format and the arguments.
class Failure : public std::runtime_error {
 public:
  explicit Failure(FailureCode code, const std::vector<std::string>& arguments = {});

  FailureCode code() const { return code_; }

 private:
  FailureCode code_;
};

// The format of a code's message: each %s stands for the next argument.
const char* failure_format(FailureCode code);

}  // namespace trazel
