#include "tools/trazel-trace/turned_marks.h"

#include <cmath>
#include <cstdint>

namespace trazel {
namespace {

// The blue the other marked pictures outline the legend's box in.
constexpr std::uint32_t kOutline = rgb32(0x1E, 0x64, 0xFF);

bool on_outline(const PlotFrame& frame, int x, int y) {
  const bool across = x >= frame.upper.x && x <= frame.lower.x;
  const bool down = y >= frame.upper.y && y <= frame.lower.y;
  return (across && (y == frame.upper.y || y == frame.lower.y)) ||
         (down && (x == frame.upper.x || x == frame.lower.x));
}

}  // namespace

void carry_marks(Bitmap& given, const Bitmap& marked, const Bitmap& unmarked,
                 const PlotFrame& frame, const Straightening& straightened) {
  for (int y = 0; y < given.height; ++y) {
    for (int x = 0; x < given.width; ++x) {
      const Place place =
          straightened.straight(Place{static_cast<double>(x), static_cast<double>(y)});
      const int u = static_cast<int>(std::lround(place.x));
      const int v = static_cast<int>(std::lround(place.y));
      // The corners the turn cut off show nothing of the job.
      if (u < 0 || v < 0 || u >= marked.width || v >= marked.height) continue;
      if (marked.at(u, v) != unmarked.at(u, v)) {
        given.at(x, y) = marked.at(u, v);
      } else if (on_outline(frame, u, v)) {
        given.at(x, y) = kOutline;
      }
    }
  }
}

}  // namespace trazel
