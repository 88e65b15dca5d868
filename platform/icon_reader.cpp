/*
 * Decodes the images of an icon one after another through Qt's ico handler and keeps the one with
 * the most pixels.
 */
#include "platform/icon_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "engine/failure.h"

namespace trazel {

namespace {

qint64 area(const QImage& image) { return static_cast<qint64>(image.width()) * image.height(); }

}  // namespace

QImage read_icon(std::span<const std::uint8_t> bytes) {
  // fromRawData makes no copy, so the caller's bytes must stay in place while the reader works.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "ico");
  QImage largest;
  for (int index = 0; index < reader.imageCount() && reader.jumpToImage(index); ++index) {
    const QImage image = reader.read();
    if (area(image) > area(largest)) largest = image;
  }
  if (largest.isNull()) throw Failure("Icon image is not valid");
  return largest;
}

}  // namespace trazel
