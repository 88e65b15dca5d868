#include "ui/program_pictures.h"

#include <QFile>
#include <mutex>

// The resources live in a static library, where nothing else would pull them in.
static void register_resources() {
  static std::once_flag once;
  std::call_once(once, [] { Q_INIT_RESOURCE(resources); });
}

namespace trazel {

QIcon program_icon() {
  register_resources();
  return QIcon(QStringLiteral(":/trazel/trazel.ico"));
}

QImage eyedropper_picture() {
  register_resources();
  return QImage(QStringLiteral(":/trazel/eyedropper.bmp"));
}

std::vector<std::uint8_t> credits_picture_file() {
  register_resources();
  QFile file(QStringLiteral(":/trazel/credits.jpg"));
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QByteArray bytes = file.readAll();
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace trazel
