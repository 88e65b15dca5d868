#include "figure/axes/axis_ticks.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

#include "figure/axes/axis_labels.h"
#include "figure/axes/digit_groups.h"
#include "figure/axes/gridlines.h"
#include "figure/plot_area/background_colour.h"
#include "figure/plot_area/frame_finder.h"

namespace trazel {
namespace {

constexpr int kLongestTick = 25;
constexpr int kWidestTick = 4;  // an anti-aliased line of 2 covers 3 or 4 columns
// How far below the bottom edge labels may lie, and how far left of the left edge: on a
// picture of 640 by 480, and in proportion on a larger one, drawn at a higher resolution
// with text as much larger.
constexpr int kLabelReach = 70;
constexpr int kLabelWidth = 160;
constexpr int kFarthestLabelGap = 40;  // from the edge's line to a label's nearest glyph

constexpr int kTickWindow = 2;  // a label's glyph lies within this of its tick
constexpr int kTickGap = 2;     // an anti-aliased edge and a blank pixel between box and ticks
constexpr std::size_t kFewestDetachedTicks = 3;  // fewer off the box may be chance

// A length on a picture of 640 by 480, in proportion on this one (its smaller scale).
int scaled(int length, int width, int height) {
  return std::max(length, std::min(length * width / 640, length * height / 480));
}

int luminance(Color colour) {
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

// A line's or a tick's grey stands out from the background by more than 110 of 255: dark
// grey on white, light grey on black, also anti-aliased on a line one pixel wide.
constexpr int kLineContrast = 110;
// An axis drawn in light grey has its ticks in the same grey: where the edge's line stands
// out by at least this, a tick needs two thirds of the line's contrast. A panel's edge with
// no line drawn stands out less and keeps the dark ticks' rule.
constexpr int kLightestAxisLine = 64;

// The picture seen along an edge: `along` runs with the edge, `across` away from it. Lines
// and ticks stand out from the background on their side of the edge, the labels' side
// (`outside`, the picture's outside for the bottom and left edges) and the other, the edge's
// own line from the labels' side.
struct EdgeView {
  PictureCanvas& canvas;
  bool horizontal;
  int position;
  int outward;  // +1 when the labels' side lies at larger coordinates, -1 otherwise
  int outside;  // the backgrounds' greys
  int inside;
  int least_contrast = kLineContrast;  // of a line's or a tick's pixel

  Color pixel(int along, int across) const {
    return horizontal ? canvas.pixel(along, across) : canvas.pixel(across, along);
  }
  // How much a grey pixel stands out from its side's background; kCrossingColour for a
  // coloured one.
  int contrast(int along, int across) const {
    const Color colour = pixel(along, across);
    if (colour == kNoColor) return 0;
    if (frame_darkness(colour) == kCrossingColour) return kCrossingColour;
    // Measured on the channel nearest the background, so that a blend of a coloured curve
    // with the line stands out less than the line itself.
    const int background = (across - position) * outward >= 0 ? outside : inside;
    const int most = std::max({red_of(colour), green_of(colour), blue_of(colour)});
    const int least = std::min({red_of(colour), green_of(colour), blue_of(colour)});
    return std::max(0, background >= 128 ? background - most : least - background);
  }
  int darkness(int along, int across) const {
    const int value = contrast(along, across);
    return value == kCrossingColour || value >= least_contrast ? value : 0;
  }
};

// How much a row (or column) along the edge stands out: its middle pixel's contrast over
// the frame's length, coloured curves across it left out.
int line_contrast(const EdgeView& view, int across, int first, int last) {
  std::vector<int> contrasts;
  for (int along = first + 1; along < last; ++along) {
    const int contrast = view.contrast(along, across);
    if (contrast != kCrossingColour) contrasts.push_back(contrast);
  }
  if (contrasts.empty()) return 0;
  const auto middle = contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 2);
  std::nth_element(contrasts.begin(), middle, contrasts.end());
  return *middle;
}

// The contrast that ticks along the edge need, from the edge's own line, which in a
// blurred picture may lie a pixel off the frame's side.
int tick_contrast(const EdgeView& view, int first, int last) {
  int line = 0;
  for (int across = view.position - 1; across <= view.position + 1; ++across) {
    line = std::max(line, line_contrast(view, across, first, last));
  }
  if (line < kLightestAxisLine) return kLineContrast;
  return std::min(kLineContrast, line * 2 / 3);
}

// The rows (or columns) of the edge's line, drawn thick or anti-aliased: those dark over
// most of the frame's length. `inner` and `outer` are its first ones inside and outside.
struct EdgeLine {
  int inner;
  int outer;
  int outward;  // +1 when outside lies at larger coordinates, -1 otherwise
};

EdgeLine edge_line(const EdgeView& view, int position, int first, int last, int outward) {
  const auto is_line = [&](int across) {
    int dark = 0;
    for (int along = first + 1; along < last; ++along) dark += view.darkness(along, across) > 0;
    return 5 * dark >= 4 * std::max(1, last - first - 1);
  };
  EdgeLine line{position, position, outward};
  while (line.inner - outward != position - 4 * outward && is_line(line.inner - outward)) {
    line.inner -= outward;
  }
  while (line.outer + outward != position + 4 * outward && is_line(line.outer + outward)) {
    line.outer += outward;
  }
  return line;
}

// How long the short line leaving the edge at `along` on one side is: 0 when there is
// none, when it is too long to be a tick, or when it is all a coloured curve's.
int tick_length(const EdgeView& view, int along, int from, int step) {
  bool grey = false;
  for (int k = 0; k <= kLongestTick; ++k) {
    const int darkness = view.darkness(along, from + k * step);
    if (darkness == 0) return grey ? k : 0;
    grey = grey || darkness != kCrossingColour;
  }
  return 0;
}

// A tick's ink, its light anti-aliased edge included, over the pixels next to the line
// that every column of the tick covers.
double ink(const EdgeView& view, int along, int from, int step, int length) {
  double total = 0;
  for (int k = 0; k < length; ++k) {
    const int contrast = view.contrast(along, from + k * step);
    if (contrast != kCrossingColour) total += contrast;
  }
  return total;
}

// The tick marks along the edge, each one's length on both sides of the line, and how far the
// longest reaches outside it.
struct Marks {
  std::vector<double> positions;
  std::vector<int> lengths;
  int reach = 0;
};

Marks tick_positions(const EdgeView& view, const EdgeLine& line, int first, int last) {
  const int outside = line.outer + line.outward;
  const int inside = line.inner - line.outward;
  Marks ticks;
  int start = 0;
  int shortest_out = 0;
  int shortest_in = 0;
  const auto add_tick = [&](int end) {
    if (end - start + 1 > kWidestTick) return;
    double weight = 0;
    double weighted = 0;
    for (int along = start - 1; along <= end + 1; ++along) {
      const double w = ink(view, along, outside, line.outward, shortest_out) +
                       ink(view, along, inside, -line.outward, shortest_in);
      weight += w;
      weighted += w * along;
    }
    if (weight == 0) return;
    ticks.positions.push_back(weighted / weight);
    ticks.lengths.push_back(shortest_out + shortest_in);
    ticks.reach = std::max(ticks.reach, shortest_out);
  };
  bool in_tick = false;
  for (int along = first; along <= last + 1; ++along) {
    const int out = along <= last ? tick_length(view, along, outside, line.outward) : 0;
    const int in = along <= last ? tick_length(view, along, inside, -line.outward) : 0;
    if (out == 0 && in == 0) {
      if (in_tick) add_tick(along - 1);
      in_tick = false;
      continue;
    }
    if (!in_tick) {
      start = along;
      shortest_out = out;
      shortest_in = in;
      in_tick = true;
    }
    // A side counts where every column of the tick reaches it.
    shortest_out = std::min(shortest_out, out);
    shortest_in = std::min(shortest_in, in);
  }
  return ticks;
}

// A label's offset from the tick it hangs on, at most: a fifth of its length along a
// row, where text is centred on its tick, and beside a column a third of its height, as
// digits' ascenders and descenders differ.
double allowed_offset(const EdgeLabel& label, bool horizontal) {
  const PixelBox& box = label.label.box;
  // Either corner of a slanted label's end, and a pixel or two more where the text's line
  // stands past its digits' ink.
  if (label.slanted) return label.end_spread + std::max(2.0, label.end_spread / 2);
  if (horizontal || label.turned) {
    return std::max(3.0, 0.2 * (horizontal ? box.width() : box.height()));
  }
  return std::max(4.0, 0.35 * box.height());
}

// The two groups of a number written with a space ("1 000") are one label where together
// they are centred on a tick mark or gridline and neither is alone: labels of their own are.
void join_digit_groups(std::vector<EdgeLabel>& labels,
                       const std::function<bool(const EdgeLabel&)>& on_mark) {
  std::sort(labels.begin(), labels.end(), [](const EdgeLabel& a, const EdgeLabel& b) {
    return a.label.box.left < b.label.box.left;
  });
  for (std::size_t i = 0; i + 1 < labels.size(); ++i) {
    if (labels[i].slanted) continue;
    std::optional<TickLabel> joined = joined_digit_groups(labels[i].label, labels[i + 1].label);
    if (!joined) continue;
    const PixelBox& box = joined->box;
    EdgeLabel whole{std::move(*joined), (box.left + box.right) / 2.0, false};
    if (!on_mark(whole) || on_mark(labels[i]) || on_mark(labels[i + 1])) continue;
    labels[i] = std::move(whole);
    labels.erase(labels.begin() + static_cast<std::ptrdiff_t>(i) + 1);
  }
}

constexpr std::size_t kFewestShiftedLabels = 3;  // fewer lying alike may be chance
constexpr double kRounding = 1;                  // a centre's offset from placing on pixels

// A program may write a number with room for its sign before it (" 10", as C's "% g" does)
// and centre that text on the tick: in a fixed-width font the glyphs of a label without a
// minus then lie half a character right of its tick, some two fifths of their height, give or
// take a tenth for where a digit's ink sits in its character's width. Where all the labels,
// none negative, lie alike off their nearest ticks so, their centres move back by the mean.
void centre_past_sign_room(std::vector<EdgeLabel>& labels, const std::vector<AxisTick>& ticks) {
  if (labels.size() < kFewestShiftedLabels || ticks.empty()) return;
  std::vector<double> offsets;
  int lowest = INT_MAX;  // the labels' least height
  for (const EdgeLabel& label : labels) {
    if (label.slanted || label.label.negative) return;
    const auto nearest =
        std::min_element(ticks.begin(), ticks.end(), [&](const AxisTick& a, const AxisTick& b) {
          return std::abs(label.centre - a.position) < std::abs(label.centre - b.position);
        });
    const double offset = label.centre - nearest->position;
    const int height = label.label.box.height();
    if (offset <= kRounding || 10 * offset >= 6 * height) return;
    offsets.push_back(offset);
    lowest = std::min(lowest, height);
  }
  const auto [least, most] = std::minmax_element(offsets.begin(), offsets.end());
  if (*most - *least > std::max(kRounding, 0.2 * lowest)) return;
  double shift = 0;
  for (const double offset : offsets) shift += offset / static_cast<double>(offsets.size());
  for (EdgeLabel& label : labels) label.centre -= shift;
}

}  // namespace

AxisPlace edge_place(const PlotFrame& frame, AxisEdge edge) {
  switch (edge) {
    case AxisEdge::Bottom:
      return AxisPlace{true, frame.lower.y, +1, 0};
    case AxisEdge::Top:
      return AxisPlace{true, frame.upper.y, -1, 0};
    case AxisEdge::Left:
      return AxisPlace{false, frame.upper.x, -1, 0};
    case AxisEdge::Right:
      return AxisPlace{false, frame.lower.x, +1, 0};
  }
  return {};
}

std::vector<AxisTick> find_axis_ticks(PictureCanvas& canvas, int width, int height,
                                      const PlotFrame& frame, const AxisPlace& place) {
  const bool horizontal = place.horizontal;
  const int label_reach = scaled(kLabelReach, width, height);
  const int label_width = scaled(kLabelWidth, width, height);
  const int farthest_gap = scaled(kFarthestLabelGap, width, height);
  const int first = horizontal ? frame.upper.x : frame.upper.y;
  const int last = horizontal ? frame.lower.x : frame.lower.y;
  const int position = place.position;
  const int outward = place.side;
  const int depth = horizontal ? label_reach : label_width;  // of the labels' side looked at
  const auto side_box = [&](int side) {
    const int near = position + side;
    const int far = position + side * depth;
    const int from = std::min(near, far);
    const int to = std::max(near, far);
    return horizontal ? PixelBox{first, from, last, to} : PixelBox{from, first, to, last};
  };
  // A side inside the frame has the plot's background, seen better over the whole plot.
  const int plot_grey = luminance(background_colour(canvas, frame));
  const auto side_grey = [&](int side) {
    const int across_first = horizontal ? frame.upper.y : frame.upper.x;
    const int across_last = horizontal ? frame.lower.y : frame.lower.x;
    const bool inside = position + side > across_first && position + side < across_last;
    return inside ? plot_grey : background_grey(canvas, side_box(side));
  };
  EdgeView view{canvas, horizontal, position, outward, side_grey(outward), side_grey(-outward)};
  view.least_contrast = tick_contrast(view, first, last);
  EdgeLine line = edge_line(view, position, first, last, outward);
  Marks marks = tick_positions(view, line, first, last);
  // With no axis line, ticks may start a pixel or two off the data area's box (a panel's
  // edge): a row of them found so is taken, the gap counted as the line's side.
  for (int gap = 1; gap <= kTickGap && marks.positions.size() < kFewestDetachedTicks; ++gap) {
    EdgeLine off = line;
    off.outer += gap * outward;
    Marks found = tick_positions(view, off, first, last);
    if (found.positions.size() >= kFewestDetachedTicks) {
      line = off;
      marks = std::move(found);
    }
  }
  std::vector<AxisTick> ticks;
  ticks.reserve(marks.positions.size() + 2);
  for (const double mark : marks.positions) ticks.push_back(AxisTick{mark, std::nullopt});
  const std::size_t drawn = ticks.size();
  std::vector<int> lengths = marks.lengths;
  // A corner's tick lies hidden in the other edge's line, as long as the major ones.
  const int major = lengths.empty() ? 0 : *std::max_element(lengths.begin(), lengths.end());
  for (const int corner : {first, last}) {
    const bool near_tick =
        std::any_of(ticks.begin(), ticks.begin() + drawn,
                    [&](const AxisTick& t) { return std::abs(t.position - corner) <= 2; });
    if (near_tick) continue;
    ticks.push_back(AxisTick{static_cast<double>(corner), std::nullopt});
    lengths.push_back(major);
  }

  // The labels' side of the edge, from just past its ticks' ends: a light tick's darker
  // middle would pass for a glyph.
  const int near_side = line.outer + marks.reach * outward + outward;
  const int far_side = line.outer + depth * outward;
  const int across_from = std::max(0, std::min(near_side, far_side));
  const int across_to = std::min((horizontal ? height : width) - 1, std::max(near_side, far_side));
  const int overhang = (horizontal ? label_width : label_reach) / 2;
  const int along_from = std::max(0, first - overhang);
  const int along_to = std::min((horizontal ? width : height) - 1, last + overhang);
  const PixelBox area = horizontal ? PixelBox{along_from, across_from, along_to, across_to}
                                   : PixelBox{across_from, along_from, across_to, along_to};
  std::vector<double> claimed(ticks.size(), INFINITY);  // the offset of each tick's label
  std::vector<AxisTick> unticked;
  EdgeSpan span{horizontal, outward, first, last, farthest_gap, {}, place.text_height};
  for (const AxisTick& tick : ticks) span.ticks.push_back(tick.position);
  std::sort(span.ticks.begin(), span.ticks.end());
  std::vector<EdgeLabel> labels = edge_labels(canvas, area, span);
  const auto on_mark = [&](const EdgeLabel& label) {
    const double allowed = allowed_offset(label, horizontal);
    return std::any_of(
               ticks.begin(), ticks.begin() + drawn,
               [&](const AxisTick& t) { return std::abs(label.centre - t.position) <= allowed; }) ||
           gridline_near(canvas, frame, horizontal, label.centre, allowed);
  };
  if (horizontal) {
    centre_past_sign_room(labels, ticks);
    join_digit_groups(labels, on_mark);
  }
  for (EdgeLabel& label : labels) {
    const PixelBox& box = label.label.box;
    const double allowed = allowed_offset(label, horizontal);
    // A slanted label covers its neighbours' ticks; only its end's may be under it.
    const double from =
        label.slanted ? label.centre - allowed : (horizontal ? box.left : box.top) - kTickWindow;
    const double to = label.slanted ? label.centre + allowed
                                    : (horizontal ? box.right : box.bottom) + kTickWindow;
    // The tick it is centred on best, of the longest within reach: labels mark the major
    // ticks, and a minor one may lie nearer the middle of a label set off its tick (the base
    // of a power, whose raised exponent lifts the line). A drawn tick under it that it is
    // not centred on makes it doubtful (a corner does not), and so do two drawn under a
    // slanted label's end.
    std::optional<std::size_t> best;
    int drawn_under = 0;
    const auto better = [&](std::size_t t, std::size_t than) {
      if (lengths[t] != lengths[than]) return lengths[t] > lengths[than];
      return std::abs(label.centre - ticks[t].position) <
             std::abs(label.centre - ticks[than].position);
    };
    for (std::size_t t = 0; t < ticks.size(); ++t) {
      const double offset = std::abs(label.centre - ticks[t].position);
      drawn_under += t < drawn && ticks[t].position >= from && ticks[t].position <= to;
      if (offset <= allowed && (!best || better(t, *best))) best = t;
    }
    const bool over_drawn_tick = drawn_under > 0;
    if (label.slanted && drawn_under > 1) continue;
    if (best) {
      const double offset = std::abs(label.centre - ticks[*best].position);
      if (offset < claimed[*best]) {
        claimed[*best] = offset;
        ticks[*best].label = std::move(label.label);
      }
    } else if (!over_drawn_tick) {
      const std::optional<double> gridline =
          gridline_near(canvas, frame, horizontal, label.centre, allowed);
      const double text_height = label.turned ? box.width() : box.height();
      const double spread = gridline        ? 0
                            : label.slanted ? 1 + label.end_spread
                                            : 1 + text_height / 10;
      unticked.push_back(AxisTick{gridline.value_or(label.centre), std::move(label.label), spread});
    }
  }
  for (AxisTick& tick : unticked) ticks.push_back(std::move(tick));
  std::vector<std::size_t> order(ticks.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return ticks[a].position < ticks[b].position; });
  std::vector<AxisTick> sorted;
  sorted.reserve(ticks.size());
  for (const std::size_t i : order) sorted.push_back(std::move(ticks[i]));
  return sorted;
}

}  // namespace trazel
