#include "figure/axes/axis_labels.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "figure/axes/slanted_labels.h"

namespace trazel {
namespace {

// How far the glyph lies from the edge's line, on the area's side facing it. Turning the area
// a quarter clockwise brings its right side to the bottom.
int near_gap(const PixelBox& area, const PixelBox& box, const EdgeSpan& span, bool turned) {
  if (span.horizontal || turned)
    return span.side > 0 ? box.top - area.top : area.bottom - box.bottom;
  return span.side > 0 ? box.left - area.left : area.right - box.right;
}

// Whether a lone shape beside a column lies on its side. Upright, it is as tall as the other
// axis's labels, set in the same type; on its side, as wide. Without them, it is wider than
// tall, which two digits of small type run together are as well.
bool on_its_side(const PixelBox& box, int text_height) {
  if (text_height <= 0) return box.width() > box.height();
  return std::abs(box.width() - text_height) < std::abs(box.height() - text_height);
}

// Text reading upwards has its glyphs stacked, each close above or below another, where
// upright text has them side by side; labels of single glyphs lying on their side are
// told by on_its_side. Close is nearer than the gap between letters (see grow_label). Two
// stacked shapes that together reach no further along the edge than one glyph of the row
// are the pieces of an upright glyph broken at a faint stroke (the bar and body of a 5),
// not two letters.
bool reads_upwards(const Glyphs& glyphs, const std::vector<int>& nearest,
                   const std::vector<bool>& usable, int text_height) {
  int tallest = 0;
  for (const int glyph : nearest) {
    tallest = std::max(tallest, glyphs.boxes[static_cast<std::size_t>(glyph)].height());
  }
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
      const bool one_glyph =
          stacked && std::max(o.bottom, box.bottom) - std::min(o.top, box.top) < tallest;
      if (beside && distance <= gap && !one_glyph) return true;
    }
    return false;
  };
  int stacked = 0;
  int side_by_side = 0;
  int lying = 0;
  int upright = 0;
  for (const int glyph : nearest) {
    const PixelBox& box = glyphs.boxes[static_cast<std::size_t>(glyph)];
    stacked += near(glyph, true);
    side_by_side += near(glyph, false);
    lying += on_its_side(box, text_height);
    upright += on_its_side(PixelBox{box.top, box.left, box.bottom, box.right}, text_height);
  }
  return stacked != side_by_side ? stacked > side_by_side : lying > upright;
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

// A tick mark is at most this wide: an anti-aliased line of 2 covers 3 or 4 pixels.
constexpr int kWidestTick = 4;

// Whether a glyph is the end of a tick mark that a blurred copy fades past where the tick was
// seen to end: no wider along the edge than a tick, and joined by its faint fringe to the
// area's side facing the edge, where the tick goes on. Text lies apart from the tick.
bool tick_end(const InkArea& area, const PixelBox& box, const EdgeSpan& span, bool turned) {
  const bool across_rows = span.horizontal || turned;
  const int first = across_rows ? box.left : box.top;
  const int last = across_rows ? box.right : box.bottom;
  if (last - first + 1 > kWidestTick) return false;
  // From the area's side facing the edge to the glyph, as near_gap measures.
  const bool from_low = span.side > 0;
  const int side = across_rows ? (from_low ? area.box.top : area.box.bottom)
                               : (from_low ? area.box.left : area.box.right);
  const int near =
      across_rows ? (from_low ? box.top : box.bottom) : (from_low ? box.left : box.right);
  const int step = from_low ? 1 : -1;
  for (int across = side; across != near; across += step) {
    bool fringe = false;
    for (int along = first; along <= last; ++along) {
      const int x = across_rows ? along : across;
      const int y = across_rows ? across : along;
      fringe = fringe || area.at(x, y) < kFringeInk;
    }
    if (!fringe) return false;
  }
  return true;
}

struct Row {
  std::vector<bool> usable;
  std::vector<int> nearest;  // the glyphs of the row nearest to the edge
};

// The row's glyphs lie along the edge's span, whose ends they may pass; the glyphs before
// and after it belong to the other axis's labels.
Row nearest_row(const Glyphs& glyphs, const EdgeSpan& span, const InkArea& picture_area) {
  const PixelBox& area = glyphs.area->box;
  const bool horizontal = span.horizontal;
  const bool turned = &picture_area != glyphs.area;
  Row row{std::vector<bool>(glyphs.boxes.size()), {}};
  const auto along_span = [&](const PixelBox& box) {
    const PixelBox in_picture = turned ? picture_box(picture_area, box) : box;
    return horizontal ? in_picture.left <= span.last && in_picture.right >= span.first
                      : in_picture.top <= span.last && in_picture.bottom >= span.first;
  };
  int closest = span.farthest_gap + 1;
  for (std::size_t glyph = 0; glyph < glyphs.boxes.size(); ++glyph) {
    const int gap = near_gap(area, glyphs.boxes[glyph], span, turned);
    row.usable[glyph] = gap >= 1 && !tick_end(*glyphs.area, glyphs.boxes[glyph], span, turned);
    if (row.usable[glyph] && along_span(glyphs.boxes[glyph])) closest = std::min(closest, gap);
  }
  if (closest > span.farthest_gap) return row;
  for (std::size_t glyph = 0; glyph < glyphs.boxes.size(); ++glyph) {
    const PixelBox& box = glyphs.boxes[glyph];
    // The labels of one row line up on the side facing the edge to within half a glyph's
    // height (a raised power or a narrower last digit stands out by less).
    if (row.usable[glyph] && along_span(box) &&
        near_gap(area, box, span, turned) <= closest + box.height() / 2) {
      row.nearest.push_back(static_cast<int>(glyph));
    }
  }
  return row;
}

constexpr std::size_t kFewestPackedLabels = 3;
constexpr double kStepRounding = 2;  // ticks placed on whole pixels step unevenly by this

// A line of text beside a row parted where a gap between its glyphs holds the midpoint
// of two neighbouring ticks: labels centred on their ticks and set close together.
std::vector<std::vector<int>> part_at_ticks(const Glyphs& glyphs, std::vector<int> members,
                                            const std::vector<double>& ticks) {
  std::vector<int> by_left = members;
  std::sort(by_left.begin(), by_left.end(),
            [&](int a, int b) { return glyphs.boxes[a].left < glyphs.boxes[b].left; });
  const PixelBox box = box_of(glyphs, members);
  std::vector<double> midpoints;
  for (std::size_t t = 1; t < ticks.size(); ++t) {
    const double midpoint = (ticks[t - 1] + ticks[t]) / 2;
    if (midpoint > box.left && midpoint < box.right) midpoints.push_back(midpoint);
  }
  std::vector<std::vector<int>> parts(1);
  int right = glyphs.boxes[by_left.front()].right;
  for (const int glyph : by_left) {
    const PixelBox& next = glyphs.boxes[glyph];
    const bool parted = std::any_of(midpoints.begin(), midpoints.end(),
                                    [&](double m) { return m > right && m < next.left; });
    if (parted) parts.emplace_back();
    parts.back().push_back(glyph);
    right = std::max(right, next.right);
  }
  // Each label parted so has its own tick under it; where one has none, the gaps were the
  // middles of labels centred between ticks, and the parts would join halves of two.
  std::vector<double> under;  // each part's tick
  for (std::vector<int>& part : parts) {
    const PixelBox part_box = box_of(glyphs, part);
    const std::size_t before = under.size();
    for (const double tick : ticks) {
      if (tick >= part_box.left && tick <= part_box.right) under.push_back(tick);
    }
    if (under.size() != before + 1) return {std::move(members)};
    std::sort(part.begin(), part.end());
  }
  // A run of labels packed together steps evenly along the axis, three at least; the uneven
  // minor ticks under a single label of a logarithmic axis would part its glyphs.
  if (parts.size() < kFewestPackedLabels) return {std::move(members)};
  double narrowest = INFINITY;
  double widest = 0;
  for (std::size_t t = 1; t < under.size(); ++t) {
    narrowest = std::min(narrowest, under[t] - under[t - 1]);
    widest = std::max(widest, under[t] - under[t - 1]);
  }
  if (widest - narrowest > std::max(kStepRounding, 0.05 * widest)) return {std::move(members)};
  return parts;
}

// The row's glyphs that may be letters of its labels. A glyph more than twice as tall as the
// row's type is none, nor a piece stacked on one: it is a title beside the row, set in larger
// type or turned so that its letters run together along the edge, and may lie nearer the
// labels than their own letters do.
std::vector<bool> label_letters(const Glyphs& glyphs, const Row& row) {
  if (row.nearest.empty()) return row.usable;
  std::vector<int> heights;
  for (const int glyph : row.nearest) heights.push_back(glyphs.boxes[glyph].height());
  const auto middle = heights.begin() + static_cast<std::ptrdiff_t>(heights.size() / 2);
  std::nth_element(heights.begin(), middle, heights.end());
  std::vector<bool> letters = row.usable;
  for (std::size_t glyph = 0; glyph < glyphs.boxes.size(); ++glyph) {
    if (glyphs.boxes[glyph].height() > 2 * *middle) letters[glyph] = false;
  }
  for (bool spread = true; spread;) {
    spread = false;
    for (std::size_t piece = 0; piece < glyphs.boxes.size(); ++piece) {
      if (!letters[piece]) continue;
      for (std::size_t title = 0; title < glyphs.boxes.size() && letters[piece]; ++title) {
        if (row.usable[title] && !letters[title] &&
            stacked_pieces(glyphs.boxes[piece], glyphs.boxes[title])) {
          letters[piece] = false;
          spread = true;
        }
      }
    }
  }
  return letters;
}

std::vector<EdgeLabel> labels_of(const Glyphs& glyphs, const Row& row, const EdgeSpan& span,
                                 const InkArea& picture_area) {
  const bool turned = &picture_area != glyphs.area;
  const bool horizontal = span.horizontal;
  std::set<std::vector<int>> seen;
  std::vector<EdgeLabel> labels;
  std::vector<std::vector<int>> lines;
  const std::vector<bool> letters = label_letters(glyphs, row);
  for (const int seed : row.nearest) {
    if (!letters[seed]) continue;
    std::vector<int> members = grow_label(glyphs, seed, letters);
    if (!horizontal || turned) {
      lines.push_back(std::move(members));
      continue;
    }
    for (std::vector<int>& part : part_at_ticks(glyphs, std::move(members), span.ticks)) {
      lines.push_back(std::move(part));
    }
  }
  for (std::vector<int>& members : lines) {
    if (!seen.insert(members).second) continue;
    EdgeLabel label{make_label(glyphs, members), 0, turned};
    if (turned) {
      label.label.box = picture_box(picture_area, label.label.box);
      label.centre = (label.label.box.top + label.label.box.bottom) / 2.0;
    } else {
      const PixelBox& box = label.label.box;
      label.centre = horizontal ? (box.left + box.right) / 2.0 : digits_middle(glyphs, members);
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
  if (span.horizontal && span.side > 0) {
    std::optional<std::vector<EdgeLabel>> slanted = slanted_labels(glyphs, row.nearest, row.usable);
    if (slanted) return std::move(*slanted);
  }
  if (span.horizontal || !reads_upwards(glyphs, row.nearest, row.usable, span.text_height)) {
    return labels_of(glyphs, row, span, ink);
  }
  const InkArea upright = turned(ink);
  const Glyphs turned_glyphs = find_glyphs(upright);
  return labels_of(turned_glyphs, nearest_row(turned_glyphs, span, ink), span, ink);
}

}  // namespace trazel
