#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/bitmap.h"

namespace trazel {

// A JPEG held in memory: the header is read on construction, the pixels only when
// decode() is called. Fatal decoder errors throw Failure "JPEG error #<code>";
// the library's warnings (corrupt data it steps over, a file that ends early) do not.
class JpegPicture {
 public:
  explicit JpegPicture(std::vector<std::uint8_t> bytes);

  int width() const { return width_; }
  int height() const { return height_; }

  // RGB pixels; greyscale and CMYK/YCCK files are converted.
  Bitmap decode() const;

 private:
  std::vector<std::uint8_t> bytes_;
  int width_ = 0;
  int height_ = 0;
};

// Header and pixels in one call.
Bitmap decode_jpeg(std::span<const std::uint8_t> bytes);

}  // namespace trazel
