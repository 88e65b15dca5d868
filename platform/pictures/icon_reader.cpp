/*
 * Checks that the directory an icon claims can fit in its data, then decodes the images in turn
 * through Qt's ico handler and keeps the one with the most pixels.
 */
#include "platform/pictures/icon_reader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include "engine/failure.h"
#include "platform/little_endian.h"

namespace trazel {

namespace {

constexpr std::size_t kHeaderSize = 6;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kEntrySize = 16;

qint64 area(const QImage& image) { return static_cast<qint64>(image.width()) * image.height(); }

// Qt tries every image the directory claims, however few the file holds.
bool directory_fits(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderSize) return false;
  const std::size_t count = read_le16(bytes, kCountAt);
  // Each entry takes 16 bytes after the 6-byte header: 38 bytes have room for (38 - 6) / 16 = 2
  // entries, so a count of 3 is refused.
  return count <= (bytes.size() - kHeaderSize) / kEntrySize;
}

}  // namespace

QImage read_icon(std::span<const std::uint8_t> bytes) {
  if (!directory_fits(bytes)) throw Failure(FailureCode::IconNotValid);
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  QImageReader reader(&buffer, "ico");
  QImage largest;
  for (int index = 0; index < reader.imageCount() && reader.jumpToImage(index); ++index) {
    const QImage image = reader.read();
    // A failed read yields a null image of area 0, which can never win; of equally large images
    // the first stays.
    if (area(image) > area(largest)) largest = image;
  }
  if (largest.isNull()) throw Failure(FailureCode::IconNotValid);
  return largest;
}

}  // namespace trazel
