/*
 * Turns the shared worked example into what a test feeds the tool: its clicks as options and its
 * curve as a picture file.
 */
#include "tests/tools/test_pictures.h"

#include <stdexcept>

namespace trazel {

std::vector<std::string> worked_example_clicks() {
  const auto text = [](PixelPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
  return {"--upper", text(kUpperClick), "--lower", text(kLowerClick), "--start", text(kStartClick)};
}

QImage worked_example_picture(QRgb curve) {
  QImage picture(130, 350, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (const PixelPoint p : worked_example_pixels()) picture.setPixel(p.x, p.y, curve);
  return picture;
}

void save_picture(const QImage& picture, const std::string& path, const char* format) {
  // QImage::save reports failure only through its result, which must not pass unnoticed.
  if (!picture.save(QString::fromStdString(path), format, 100)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace trazel
