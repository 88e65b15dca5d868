/*
 * Pairs two labels into one wide label, or refuses them. joined_digit_groups first checks geometry
 * and glyph counts, then makes a white picture over both boxes, into which draw_part copies each
 * part at its offset. A result holds four to six glyphs, so it can't serve as either half of
 * another join.
 */
#include "figure/axes/digit_groups.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace trazel {
namespace {

constexpr int kGroup = 3;

// Copies a part's picture, its margin of one pixel included, into the joined one.
void draw_part(GreyPicture& joined, const PixelBox& joined_box, const TickLabel& part) {
  const int left = part.box.left - joined_box.left;
  const int top = part.box.top - joined_box.top;
  for (int y = 0; y < part.base.height; ++y) {
    for (int x = 0; x < part.base.width; ++x) {
      const std::size_t to = static_cast<std::size_t>(top + y) * joined.width + left + x;
      const std::size_t from = static_cast<std::size_t>(y) * part.base.width + x;
      // The darker grey wins, because with a space of one column the two margins share that column
      // and the second copy would wipe out the first's fringe.
      joined.pixels[to] = std::min(joined.pixels[to], part.base.pixels[from]);
    }
  }
}

}  // namespace

std::optional<TickLabel> joined_digit_groups(const TickLabel& first, const TickLabel& second) {
  const int height = std::max(first.box.height(), second.box.height());
  const int space = second.box.left - first.box.right - 1;
  // Digits stand on one baseline and are all as tall.
  const bool one_line = std::abs(first.box.top - second.box.top) <= 1 &&
                        std::abs(first.box.bottom - second.box.bottom) <= 1;
  // With no minus or superscript split off, a label's base picture covers its whole box plus the
  // margin, as draw_part's offsets need. A second label that overlaps or lies left of the first
  // gives a space below 1.
  if (!one_line || space < 1 || space > height || first.superscript || second.superscript ||
      first.negative || second.negative || first.base.glyphs < 1 || first.base.glyphs > kGroup ||
      second.base.glyphs != kGroup) {
    return std::nullopt;
  }
  TickLabel joined;
  joined.box = first.box;
  joined.box.include(second.box);
  joined.base = GreyPicture{
      joined.box.width() + 2, joined.box.height() + 2, {}, first.base.glyphs + second.base.glyphs};
  joined.base.pixels.assign(static_cast<std::size_t>(joined.base.width) * joined.base.height, 255);
  draw_part(joined.base, joined.box, first);
  draw_part(joined.base, joined.box, second);
  return joined;
}

}  // namespace trazel
