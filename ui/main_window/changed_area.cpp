/*
 * Gathers changed rectangles as tile keys and turns them into a region on request. Adding only
 * appends, repeats included; taking sorts the keys, drops repeats and joins neighbours.
 */
#include "ui/main_window/changed_area.h"

#include <algorithm>

namespace trazel {
namespace {

constexpr int kTileSize = 16;

// Sorted keys run by row, then column: row 2, column 3 gives 0x200000003.
std::uint64_t tile_key(int row, int column) {
  return (std::uint64_t{static_cast<std::uint32_t>(row)} << 32) |
         static_cast<std::uint32_t>(column);
}

}  // namespace

void ChangedArea::add(const QRect& area) {
  if (area.isEmpty()) return;
  // QRect's right and bottom are the last pixels inside: x 10 with width 10 ends at 19, touching
  // columns 0 and 1.
  for (int row = area.top() / kTileSize; row <= area.bottom() / kTileSize; ++row) {
    for (int column = area.left() / kTileSize; column <= area.right() / kTileSize; ++column) {
      tiles_.push_back(tile_key(row, column));
    }
  }
}

QRegion ChangedArea::take() {
  std::sort(tiles_.begin(), tiles_.end());
  tiles_.erase(std::unique(tiles_.begin(), tiles_.end()), tiles_.end());
  QRegion region;
  // Each run of neighbouring tiles in a row becomes one rectangle.
  for (auto first = tiles_.begin(); first != tiles_.end();) {
    auto last = first;
    while (std::next(last) != tiles_.end() && *std::next(last) == *last + 1) ++last;
    const int row = static_cast<int>(*first >> 32);
    const int column = static_cast<int>(*first & 0xFFFFFFFFu);
    const int columns = static_cast<int>(*last - *first) + 1;
    region += QRect(column * kTileSize, row * kTileSize, columns * kTileSize, kTileSize);
    first = std::next(last);
  }
  tiles_.clear();
  return region;
}

}  // namespace trazel
