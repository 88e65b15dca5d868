/*
 * Finds the most frequent colour strictly inside the frame, counting pixels in one pass; a frame
 * without interior gives white.
 */
#include "engine/background_colour.h"

#include <unordered_map>

namespace trazel {

Color background_colour(PictureCanvas& canvas, const PlotFrame& frame) {
  std::unordered_map<Color, long> counts;
  Color most_common = kWhite;
  long most = 0;
  for (int y = frame.upper.y + 1; y < frame.lower.y; ++y) {
    for (int x = frame.upper.x + 1; x < frame.lower.x; ++x) {
      const Color colour = canvas.pixel(x, y);
      const long count = ++counts[colour];
      // On a tie, the colour that reached the count first stays.
      if (count > most) {
        most = count;
        most_common = colour;
      }
    }
  }
  return most_common;
}

}  // namespace trazel
