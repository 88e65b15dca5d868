#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "tests/support/worked_example.h"

namespace trazel {

inline constexpr QRgb kCurveRed = 0xFFFF0000u;

// The options that make the worked example's clicks.
std::vector<std::string> worked_example_clicks();

// The chart of the worked example on a white 130 x 350 picture, in the given colour.
QImage worked_example_picture(QRgb curve = kCurveRed);

// Writes the picture through Qt, an encoder independent of the tool's readers.
void save_picture(const QImage& picture, const std::string& path, const char* format);

}  // namespace trazel
