/*
 * Samples the frame's interior on a square grid and keeps a running winner while tallying exact
 * colours.
 */
#include "figure/plot_area/background_colour.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace trazel {

namespace {

// Enough pixels to tell the background on any picture, few enough to take no time.
constexpr double kSamples = 65536;

}  // namespace

Color background_colour(PictureCanvas& canvas, const PlotFrame& frame) {
  const double area = std::max(1.0, static_cast<double>(frame.lower.x - frame.upper.x - 1) *
                                        (frame.lower.y - frame.upper.y - 1));
  // The step grows with the square root of the area: a 1024 by 1024 interior gives 4, so 256 by
  // 256 samples.
  const int step = std::max(1, static_cast<int>(std::sqrt(area / kSamples)));
  std::unordered_map<Color, long> counts;
  Color most_common = kWhite;
  long most = 0;
  for (int y = frame.upper.y + 1; y < frame.lower.y; y += step) {
    for (int x = frame.upper.x + 1; x < frame.lower.x; x += step) {
      const Color colour = canvas.pixel(x, y);
      const long count = ++counts[colour];
      // Strictly greater, so on a tie the colour that reached the count first stays.
      if (count > most) {
        most = count;
        most_common = colour;
      }
    }
  }
  return most_common;
}

}  // namespace trazel
