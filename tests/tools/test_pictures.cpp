#include "tests/tools/test_pictures.h"

#include <stdexcept>

namespace trazel {

const std::vector<PixelPoint> kWorkedExampleCurve = {{105, 197}, {105, 198}, {105, 199},
                                                     {110, 194}, {110, 195}, {110, 196},
                                                     {115, 180}, {120, 177}, {120, 178}};

const std::vector<PixelPoint> kWorkedExamplePoints = {
    {105, 199}, {110, 196}, {115, 180}, {120, 178}};

const std::string kWorkedExampleList =
    "9.315\t2.350\r\n"
    "9.758\t2.400\r\n"
    "10.202\t2.667\r\n"
    "10.645\t2.700\r\n";

std::vector<std::string> worked_example_clicks() {
  const auto text = [](PixelPoint p) { return std::to_string(p.x) + "," + std::to_string(p.y); };
  return {"--upper", text(kUpperClick), "--lower", text(kLowerClick), "--start", text(kStartClick)};
}

QImage worked_example_picture(QRgb curve) {
  QImage picture(130, 350, QImage::Format_RGB32);
  picture.fill(Qt::white);
  for (const PixelPoint p : kWorkedExampleCurve) picture.setPixel(p.x, p.y, curve);
  picture.setPixel(kStartClick.x, kStartClick.y, curve);
  return picture;
}

void save_picture(const QImage& picture, const std::string& path, const char* format) {
  if (!picture.save(QString::fromStdString(path), format, 100)) {
    throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace trazel
