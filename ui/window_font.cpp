#include "ui/window_font.h"

#include <QStringList>

namespace trazel {

QFont design_font(int character_height, bool bold) {
  // DejaVu Sans Condensed one pixel smaller than the designed character height
  // has the designed line height (13 pixels for the window font), and its narrow
  // letters keep the shortest captions ("X0", "%") inside their designed boxes.
  QFont font;
  font.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(character_height - 1);
  font.setBold(bold);
  return font;
}

}  // namespace trazel
