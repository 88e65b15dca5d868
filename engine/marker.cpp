#include "engine/marker.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace trazel {
namespace {

constexpr int kMarkerReach = 3;

// A point within reach of the int range's ends lies far outside any picture;
// saturating keeps its box representable.
int saturate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

}  // namespace

void draw_marker(PictureCanvas& canvas, PixelPoint point) {
  const std::int64_t x = point.x;
  const std::int64_t y = point.y;
  canvas.draw_ellipse(saturate(x - kMarkerReach), saturate(y - kMarkerReach),
                      saturate(x + kMarkerReach), saturate(y + kMarkerReach));
}

}  // namespace trazel
