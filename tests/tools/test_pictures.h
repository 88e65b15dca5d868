#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "engine/pixel_point.h"

namespace trazel {

inline constexpr QRgb kCurveRed = 0xFFFF0000u;

// The clicks of the worked example: upper reference, lower reference, start point.
inline constexpr PixelPoint kUpperClick{0, 40};
inline constexpr PixelPoint kLowerClick{124, 340};
inline constexpr PixelPoint kStartClick{100, 200};

// Its curve pixels, left to right.
extern const std::vector<PixelPoint> kWorkedExampleCurve;

// The points the trace finds there, and the file they give with a point as separator.
extern const std::vector<PixelPoint> kWorkedExamplePoints;
extern const std::string kWorkedExampleList;

// The options that make the worked example's clicks.
std::vector<std::string> worked_example_clicks();

// A white 130 x 350 picture holding the curve pixels in the given colour, and the
// start pixel in the same colour, so that the start click takes it. No curve pixel lies
// under a reference marker.
QImage worked_example_picture(QRgb curve = kCurveRed);

// Writes the picture through Qt, an encoder independent of the tool's readers.
void save_picture(const QImage& picture, const std::string& path, const char* format);

}  // namespace trazel
