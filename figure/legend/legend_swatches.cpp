/*
 * Scans the picture row by row and grows each coloured pixel not yet seen into a patch through its
 * eight neighbours. The patch's bounding box then decides whether it is kept, and its pixels give
 * the swatch its colour. Swatches come out in the order of their first pixels, topmost row first.
 */
#include "figure/legend/legend_swatches.h"

#include <algorithm>
#include <cstdlib>

namespace trazel {
namespace {

// A line sample is at least this many times as wide as it is tall, a marker on it included.
constexpr int kLineAspect = 2;
// Pixels closer to the background than this, in any channel, are the background.
constexpr int kBackgroundDistance = 24;

bool is_swatch_pixel(Color c, Color background) {
  if (c == kNoColor || chroma(c) < kSwatchChroma) return false;
  return std::abs(red_of(c) - red_of(background)) > kBackgroundDistance ||
         std::abs(green_of(c) - green_of(background)) > kBackgroundDistance ||
         std::abs(blue_of(c) - blue_of(background)) > kBackgroundDistance;
}

}  // namespace

std::vector<Swatch> find_swatches(const LegendPixels& pixels, Color background, int longest) {
  std::vector<Swatch> swatches;
  std::vector<bool> seen(pixels.colours.size(), false);
  std::vector<int> members;
  for (int start = 0; start < static_cast<int>(pixels.colours.size()); ++start) {
    if (seen[start] || !is_swatch_pixel(pixels.colours[start], background)) continue;
    members.assign(1, start);
    seen[start] = true;
    PixelBox box{start % pixels.width, start / pixels.width, start % pixels.width,
                 start / pixels.width};
    // `members` is the queue as well as the result: it grows while it is walked, so it is read by
    // index. Marking pixels as seen when they are added keeps each in it once.
    for (std::size_t next = 0; next < members.size(); ++next) {
      const int x = members[next] % pixels.width, y = members[next] / pixels.width;
      box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
             std::max(box.bottom, y)};
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (!pixels.contains(x + dx, y + dy)) continue;
          const int i = (y + dy) * pixels.width + x + dx;
          if (seen[i] || !is_swatch_pixel(pixels.colours[i], background)) continue;
          seen[i] = true;
          members.push_back(i);
        }
      }
    }
    const int width = box.right - box.left + 1, height = box.bottom - box.top + 1;
    // Tested only once the patch is complete: all its pixels are then seen, and no piece of a long
    // curve can start a small patch later.
    if (width > longest || height > longest) continue;
    // 8 by 4 pixels passes both tests and counts as a line, 8 by 3 is only a line, 7 by 4 only a
    // patch.
    const bool line = width >= kLineAspect * height && width >= 2 * kLeastSwatchSide;
    const bool patch = width >= kLeastSwatchSide && height >= kLeastSwatchSide &&
                       width <= kSwatchBoxAspect * height && height <= kSwatchBoxAspect * width;
    if (!line && !patch) continue;
    swatches.push_back({box, core_colour(pixels, members, chroma), line, false});
  }
  return swatches;
}

}  // namespace trazel
