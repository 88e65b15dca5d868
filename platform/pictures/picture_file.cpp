/*
 * Loads a picture with the decoder chosen by the path's extension; the contents play no part in
 * that choice. Bitmap and JPEG files fill the Bitmap half of a Picture, icons and metafiles the
 * display-only image. read_picture_file lets failures through to its caller, while
 * read_picture_preview turns them into an empty image.
 */
#include "platform/pictures/picture_file.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/failure.h"
#include "platform/bmp_reader.h"
#include "platform/file_bytes.h"
#include "platform/jpeg_reader.h"
#include "platform/pictures/icon_reader.h"
#include "platform/pictures/metafile_reader.h"
#include "platform/pictures/picture_registry.h"

namespace trazel {

// The image shares the bitmap's pixel memory, whose layout is that of RGB32.
QImage image_of(Bitmap&& bitmap) {
  if (bitmap.width <= 0 || bitmap.height <= 0) return {};
  // The vector moves to the heap because QImage keeps only a pointer to the pixels; the cleanup
  // function gets the vector as its owner and deletes it when the last image sharing the memory is
  // gone.
  auto pixels = std::make_unique<std::vector<std::uint32_t>>(std::move(bitmap.pixels));
  QImage image(
      reinterpret_cast<uchar*>(pixels->data()), bitmap.width, bitmap.height,
      static_cast<qsizetype>(bitmap.width) * static_cast<qsizetype>(sizeof(std::uint32_t)),
      QImage::Format_RGB32,
      [](void* owner) { delete static_cast<std::vector<std::uint32_t>*>(owner); }, pixels.get());
  // From here the image frees the pixels.
  if (!image.isNull()) static_cast<void>(pixels.release());
  return image;
}

namespace {

Failure unknown_extension(const std::string& extension) {
  return Failure(FailureCode::UnknownExtension, {extension});
}

}  // namespace

std::string file_extension(const std::string& path) {
  const std::size_t name_start = path.find_last_of('/') + 1;  // 0 when there is no folder
  const std::size_t dot = path.find_last_of('.');
  // A dot in a folder name does not count: in "a.b/c" the dot is at 1 but the name starts at 4, so
  // the extension is empty.
  if (dot == std::string::npos || dot < name_start) return "";
  return path.substr(dot + 1);
}

Picture read_picture_file(const std::string& path) {
  const std::string extension = file_extension(path);
  const PictureFormat* format = find_picture_format(extension);
  if (format == nullptr) throw unknown_extension(extension);
  switch (format->kind) {
    case PictureKind::Bitmap:
      return Picture{read_bmp_file(path), {}};
    case PictureKind::Jpeg:
      return Picture{JpegPicture(read_file_bytes(path)).decode(), {}};
    case PictureKind::Icon:
      return Picture{std::nullopt, read_icon(read_file_bytes(path))};
    case PictureKind::Metafile:
      return Picture{std::nullopt, render_metafile(read_file_bytes(path))};
  }
  throw unknown_extension(extension);
}

QImage read_picture_preview(const std::string& path) {
  try {
    Picture picture = read_picture_file(path);
    return picture.bitmap ? image_of(std::move(*picture.bitmap)) : picture.display_only;
  } catch (...) {
    // Whatever cannot be read simply shows no preview.
    return {};
  }
}

}  // namespace trazel
