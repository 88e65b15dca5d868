/*
 * Packs the bitmap's pixels into RGB bytes and has libpng encode them in memory, in one call for
 * the size and one for the data.
 */
#include "tools/trazel-trace/png_writer.h"

#include <png.h>

#include "engine/failure.h"

namespace trazel {

std::vector<std::uint8_t> encode_png(const Bitmap& picture) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.pixels.size() * 3);
  for (const std::uint32_t pixel : picture.pixels) {
    // Red is in bits 16 to 23, and each cast keeps the low byte: 0x1E64FF gives 1E, 64, FF.
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
    rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
    rgb.push_back(static_cast<std::uint8_t>(pixel));
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    throw Failure(FailureCode::OutOfMemory);
  }
  std::vector<std::uint8_t> bytes(size);
  const bool written =
      png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), 0, nullptr);
  // Freed before the throw below, so both outcomes release libpng's state.
  png_image_free(&image);
  if (!written) throw Failure(FailureCode::OutOfMemory);
  // The second call sets size to the bytes it wrote.
  bytes.resize(size);
  return bytes;
}

}  // namespace trazel
