#pragma once

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

namespace trazel {

// Files made for one test in a folder of their own, removed afterwards.
class TestFiles {
 public:
  std::string path(const std::string& name) const {
    return QDir(folder_.path()).filePath(QString::fromStdString(name)).toStdString();
  }

  std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    QFile file(QString::fromStdString(path(name)));
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    return path(name);
  }

 private:
  QTemporaryDir folder_;
};

// The bytes of an image as Qt writes it in a format ("bmp", "jpg", "ico").
inline std::vector<std::uint8_t> encoded(const QImage& image, const char* format) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, format).write(image);
  const QByteArray& data = buffer.data();
  return std::vector<std::uint8_t>(data.begin(), data.end());
}

inline QImage filled_image(int width, int height, QColor color) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

}  // namespace trazel
