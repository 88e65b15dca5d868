#pragma once

#include <QFont>

namespace trazel {

// The character height, in pixels, of the designed window font.
inline constexpr int kWindowFontHeight = 12;

// The stand-in for the designed "MS Sans Serif" of a given character height.
QFont design_font(int character_height = kWindowFontHeight, bool bold = false);

}  // namespace trazel
