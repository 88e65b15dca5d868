/*
 * Turns a picture file into a Bitmap, choosing the decoder by the signature the bytes begin with.
 * The whole file is read once and the same bytes go through the tests in load_picture; the first
 * match decides, and a decoder that then fails is not followed by another. PNG is decoded here
 * through libpng, in two stages: PngImage reads the header when built, so that the size can be
 * checked before read_rgba asks for the pixels.
 */
#include "tools/trazel-trace/picture_loader.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/failure.h"
#include "platform/bmp_reader.h"
#include "platform/file_bytes.h"
#include "platform/gif_reader.h"
#include "platform/jpeg_reader.h"
#include "platform/over_white.h"
#include "platform/picture_limits.h"
#include "platform/tiff_reader.h"
#include "platform/webp_reader.h"

namespace trazel {
namespace {

// The length is compared first, so a file shorter than the signature, even an empty one, does not
// match and is not read past its end.
bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

constexpr std::uint8_t kBmpMagic[] = {'B', 'M'};
constexpr std::uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint8_t kJpegMagic[] = {0xFF, 0xD8};
constexpr std::uint8_t kGifMagic[] = {'G', 'I', 'F', '8'};
// Intel and Motorola byte order, each in classic and big form.
constexpr std::uint8_t kTiffMagics[][4] = {
    {'I', 'I', 42, 0}, {'M', 'M', 0, 42}, {'I', 'I', 43, 0}, {'M', 'M', 0, 43}};
constexpr std::uint8_t kRiffMagic[] = {'R', 'I', 'F', 'F'};
constexpr std::uint8_t kWebpMagic[] = {'W', 'E', 'B', 'P'};

bool is_tiff(std::span<const std::uint8_t> bytes) {
  return std::any_of(std::begin(kTiffMagics), std::end(kTiffMagics),
                     [bytes](const auto& magic) { return starts_with(bytes, magic); });
}

// A RIFF file names its kind after the 4-byte size.
bool is_webp(std::span<const std::uint8_t> bytes) {
  // The length test must come before subspan(8), which is undefined on a shorter span: 4 bytes of
  // name, 4 of size and 4 of kind make 12.
  return starts_with(bytes, kRiffMagic) && bytes.size() >= 12 &&
         starts_with(bytes.subspan(8), kWebpMagic);
}

// libpng's simplified reader keeps its messages to itself, so a broken file adds
// nothing to the one-line failure report.
class PngImage {
 public:
  // libpng keeps a pointer to the bytes, not a copy, so they must outlive the reading of the
  // pixels.
  explicit PngImage(std::span<const std::uint8_t> bytes) {
    image_.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image_, bytes.data(), bytes.size())) {
      throw Failure(FailureCode::PngNotValid);
    }
  }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  int width() const { return static_cast<int>(image_.width); }
  int height() const { return static_cast<int>(image_.height); }

  // Red, green, blue and alpha bytes, rows top first.
  std::vector<std::uint8_t> read_rgba() {
    // Set before PNG_IMAGE_SIZE, which works out the buffer from the format: four bytes a pixel
    // here, whatever the file stores.
    image_.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> rgba(PNG_IMAGE_SIZE(image_));
    if (!png_image_finish_read(&image_, nullptr, rgba.data(), 0, nullptr)) {
      throw Failure(FailureCode::PngNotValid);
    }
    return rgba;
  }

 private:
  png_image image_{};
};

Bitmap decode_png(std::span<const std::uint8_t> bytes) {
  PngImage png(bytes);
  // Done on the header's size, before read_rgba allocates for it.
  check_picture_size(png.width(), png.height());
  const std::vector<std::uint8_t> rgba = png.read_rgba();
  Bitmap bitmap;
  bitmap.width = png.width();
  bitmap.height = png.height();
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  for (std::size_t i = 0; i < bitmap.pixels.size(); ++i) {
    // Pixel 2 starts at byte 8 and has its alpha at byte 11.
    const std::uint8_t* pixel = &rgba[4 * i];
    const int alpha = pixel[3];
    bitmap.pixels[i] = rgb32(over_white(pixel[0], alpha), over_white(pixel[1], alpha),
                             over_white(pixel[2], alpha));
  }
  return bitmap;
}

}  // namespace

Bitmap load_picture(const std::string& path) {
  const std::vector<std::uint8_t> bytes = read_file_bytes(path);
  // No two signatures share a first byte across these tests, so their order does not change the
  // answer.
  if (starts_with(bytes, kBmpMagic)) return decode_bmp(bytes);
  if (starts_with(bytes, kPngMagic)) return decode_png(bytes);
  if (starts_with(bytes, kJpegMagic)) return decode_jpeg(bytes);
  if (starts_with(bytes, kGifMagic)) return decode_gif(bytes);
  if (is_tiff(bytes)) return decode_tiff(bytes);
  if (is_webp(bytes)) return decode_webp(bytes);
  throw Failure(FailureCode::UnknownPictureFormat);
}

}  // namespace trazel
