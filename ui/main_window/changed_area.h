#pragma once

#include <QRect>
#include <QRegion>
#include <cstdint>
#include <vector>

namespace trazel {

// The parts of a picture changed since they were last shown, kept as the 16 x 16
// tiles they touch. A region grown from thousands of small overlapping rectangles
// costs time in the square of their number; one of whole tiles, added row by row
// and left to right, costs little per tile.
class ChangedArea {
 public:
  // area lies in the picture: no negative coordinates.
  void add(const QRect& area);
  bool empty() const { return tiles_.empty(); }
  // The tiles touched, as one region; they are forgotten.
  QRegion take();

 private:
  std::vector<std::uint64_t> tiles_;  // the tile's row in the high half, its column in the low
};

}  // namespace trazel
