#include "figure/axes/axis_labels.h"

#include <algorithm>
#include <set>

namespace trazel {
namespace {

// How far the glyph lies from the edge's line, in an area whose near side is its bottom
// (turned) or, upright, its top below an edge or its right side beside one.
int near_gap(const PixelBox& area, const PixelBox& box, bool below, bool turned) {
  if (turned) return area.bottom - box.bottom;
  return below ? box.top - area.top : area.right - box.right;
}

// Text reading upwards has its glyphs stacked, each close above or below another, where
// upright text has them side by side; labels of single glyphs lying on their side are
// wider than tall. Close is nearer than the gap between letters (see grow_label).
bool reads_upwards(const Glyphs& glyphs, const std::vector<int>& nearest,
                   const std::vector<bool>& usable) {
  const auto near = [&](int glyph, bool stacked) {
    const PixelBox& box = glyphs.boxes[static_cast<std::size_t>(glyph)];
    const int gap = std::max(2, 6 * (stacked ? box.width() : box.height()) / 10);
    for (std::size_t other = 0; other < glyphs.boxes.size(); ++other) {
      const PixelBox& o = glyphs.boxes[other];
      if (!usable[other] || static_cast<int>(other) == glyph) continue;
      const bool beside = stacked ? o.left <= box.right && box.left <= o.right
                                  : o.top <= box.bottom && box.top <= o.bottom;
      const int distance = stacked ? std::max(o.top - box.bottom, box.top - o.bottom) - 1
                                   : std::max(o.left - box.right, box.left - o.right) - 1;
      if (beside && distance <= gap) return true;
    }
    return false;
  };
  int stacked = 0;
  int side_by_side = 0;
  int wide = 0;
  int tall = 0;
  for (const int glyph : nearest) {
    const PixelBox& box = glyphs.boxes[static_cast<std::size_t>(glyph)];
    stacked += near(glyph, true);
    side_by_side += near(glyph, false);
    wide += box.width() > box.height();
    tall += box.height() > box.width();
  }
  return stacked != side_by_side ? stacked > side_by_side : wide > tall;
}

// The middle of the digits' height: the glyphs standing on the baseline and at least half
// as tall as the tallest, which leaves out commas, points, minus bars and raised powers.
double digits_middle(const Glyphs& glyphs, const std::vector<int>& members) {
  int tallest = 0;
  for (const int glyph : members) tallest = std::max(tallest, glyphs.boxes[glyph].height());
  int baseline = -1;
  for (const int glyph : members) {
    if (2 * glyphs.boxes[glyph].height() >= tallest) {
      baseline = std::max(baseline, glyphs.boxes[glyph].bottom);
    }
  }
  int top = baseline;
  for (const int glyph : members) {
    const PixelBox& box = glyphs.boxes[glyph];
    if (2 * box.height() >= tallest && box.bottom >= baseline - std::max(1, tallest * 15 / 100)) {
      top = std::min(top, box.top);
    }
  }
  return (top + baseline) / 2.0;
}

struct Row {
  std::vector<bool> usable;
  std::vector<int> nearest;  // the glyphs of the row nearest to the edge
};

// The row's glyphs lie along the edge's span, whose ends they may pass; the glyphs before
// and after it belong to the other axis's labels.
Row nearest_row(const Glyphs& glyphs, const EdgeSpan& span, const InkArea& picture_area) {
  const PixelBox& area = glyphs.area->box;
  const bool below = span.below;
  const bool turned = &picture_area != glyphs.area;
  Row row{std::vector<bool>(glyphs.boxes.size()), {}};
  const auto along_span = [&](const PixelBox& box) {
    const PixelBox in_picture = turned ? picture_box(picture_area, box) : box;
    return below ? in_picture.left <= span.last && in_picture.right >= span.first
                 : in_picture.top <= span.last && in_picture.bottom >= span.first;
  };
  int closest = span.farthest_gap + 1;
  for (std::size_t glyph = 0; glyph < glyphs.boxes.size(); ++glyph) {
    const int gap = near_gap(area, glyphs.boxes[glyph], below, turned);
    row.usable[glyph] = gap >= 1;
    if (row.usable[glyph] && along_span(glyphs.boxes[glyph])) closest = std::min(closest, gap);
  }
  if (closest > span.farthest_gap) return row;
  for (std::size_t glyph = 0; glyph < glyphs.boxes.size(); ++glyph) {
    const PixelBox& box = glyphs.boxes[glyph];
    // The labels of one row line up on the side facing the edge to within half a glyph's
    // height (a raised power or a narrower last digit stands out by less).
    if (row.usable[glyph] && along_span(box) &&
        near_gap(area, box, below, turned) <= closest + box.height() / 2) {
      row.nearest.push_back(static_cast<int>(glyph));
    }
  }
  return row;
}

std::vector<EdgeLabel> labels_of(const Glyphs& glyphs, const Row& row, bool below,
                                 const InkArea& picture_area) {
  const bool turned = &picture_area != glyphs.area;
  std::set<std::vector<int>> seen;
  std::vector<EdgeLabel> labels;
  for (const int seed : row.nearest) {
    std::vector<int> members = grow_label(glyphs, seed, row.usable);
    if (!seen.insert(members).second) continue;
    EdgeLabel label{make_label(glyphs, members), 0, turned};
    if (turned) {
      label.label.box = picture_box(picture_area, label.label.box);
      label.centre = (label.label.box.top + label.label.box.bottom) / 2.0;
    } else {
      const PixelBox& box = label.label.box;
      label.centre = below ? (box.left + box.right) / 2.0 : digits_middle(glyphs, members);
    }
    labels.push_back(std::move(label));
  }
  return labels;
}

}  // namespace

std::vector<EdgeLabel> edge_labels(PictureCanvas& canvas, const PixelBox& area,
                                   const EdgeSpan& span) {
  if (area.width() <= 0 || area.height() <= 0) return {};
  const InkArea ink = read_ink(canvas, area);
  const Glyphs glyphs = find_glyphs(ink);
  const Row row = nearest_row(glyphs, span, ink);
  if (span.below || !reads_upwards(glyphs, row.nearest, row.usable)) {
    return labels_of(glyphs, row, span.below, ink);
  }
  const InkArea upright = turned(ink);
  const Glyphs turned_glyphs = find_glyphs(upright);
  return labels_of(turned_glyphs, nearest_row(turned_glyphs, span, ink), span.below, ink);
}

}  // namespace trazel
