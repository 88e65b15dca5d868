#include "tools/trazel-trace/picture_loader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/failure.h"
#include "platform/bmp_reader.h"
#include "platform/file_bytes.h"
#include "platform/jpeg_reader.h"
#include "platform/picture_limits.h"

namespace trazel {
namespace {

bool starts_with(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> magic) {
  return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

constexpr std::uint8_t kBmpMagic[] = {'B', 'M'};
constexpr std::uint8_t kPngMagic[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr std::uint8_t kJpegMagic[] = {0xFF, 0xD8};

// One channel of a pixel with coverage alpha (0 to 255) laid over white, rounded.
int over_white(int channel, int alpha) {
  return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

Bitmap bitmap_from_image(const QImage& decoded) {
  const QImage image = decoded.convertToFormat(QImage::Format_ARGB32);
  Bitmap bitmap;
  bitmap.width = image.width();
  bitmap.height = image.height();
  bitmap.pixels.resize(static_cast<std::size_t>(bitmap.width) * bitmap.height);
  for (int y = 0; y < bitmap.height; ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < bitmap.width; ++x) {
      const QRgb pixel = row[x];
      const int alpha = qAlpha(pixel);
      bitmap.at(x, y) = rgb32(over_white(qRed(pixel), alpha), over_white(qGreen(pixel), alpha),
                              over_white(qBlue(pixel), alpha));
    }
  }
  return bitmap;
}

Bitmap decode_png(std::span<const std::uint8_t> bytes) {
  QByteArray data(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "png");
  const QSize size = reader.size();
  if (!size.isValid()) throw Failure("PNG image is not valid");
  check_picture_size(size.width(), size.height());
  // The size check above bounds the memory, in place of the reader's own smaller limit.
  QImageReader::setAllocationLimit(0);
  const QImage image = reader.read();
  if (image.isNull()) throw Failure("PNG image is not valid");
  return bitmap_from_image(image);
}

}  // namespace

Bitmap load_picture(const std::string& path) {
  const std::vector<std::uint8_t> bytes = read_file_bytes(path);
  if (starts_with(bytes, kBmpMagic)) return decode_bmp(bytes);
  if (starts_with(bytes, kPngMagic)) return decode_png(bytes);
  if (starts_with(bytes, kJpegMagic)) return decode_jpeg(bytes);
  throw Failure("Unknown picture format");
}

}  // namespace trazel
