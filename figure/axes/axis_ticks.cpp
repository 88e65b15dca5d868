#include "figure/axes/axis_ticks.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "figure/plot_area/frame_finder.h"

namespace trazel {
namespace {

constexpr int kLongestTick = 25;
constexpr int kWidestTick = 4;         // an anti-aliased line of 2 covers 3 or 4 columns
constexpr int kLabelReach = 70;        // how far below the bottom edge labels may lie
constexpr int kLabelWidth = 160;       // how far left of the left edge
constexpr int kFarthestLabelGap = 40;  // from the edge to the label's nearest glyph
constexpr int kTickWindow = 2;         // a label's glyph lies within this of its tick
constexpr int kTextInk = 170;          // a glyph's pixels are darker than this

int luminance(Color colour) {
  if (colour == kNoColor) return 255;
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

bool overlap(int first_a, int last_a, int first_b, int last_b) {
  return first_a <= last_b && first_b <= last_a;
}

// The picture seen along an edge: `along` runs with the edge, `across` away from it.
struct EdgeView {
  PictureCanvas& canvas;
  AxisEdge edge;

  Color pixel(int along, int across) const {
    return edge == AxisEdge::Bottom ? canvas.pixel(along, across) : canvas.pixel(across, along);
  }
  int darkness(int along, int across) const {
    return std::max(0, frame_darkness(pixel(along, across)));
  }
};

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
// none or it is too long to be a tick.
int tick_length(const EdgeView& view, int along, int from, int step) {
  for (int k = 0; k <= kLongestTick; ++k) {
    if (view.darkness(along, from + k * step) == 0) return k;
  }
  return 0;
}

// A tick's ink, its light anti-aliased edge included, over the pixels next to the line
// that every column of the tick covers.
double ink(const EdgeView& view, int along, int from, int step, int length) {
  double total = 0;
  for (int k = 0; k < length; ++k) {
    const Color colour = view.pixel(along, from + k * step);
    if (frame_darkness(colour) != kCrossingColour) total += 255 - luminance(colour);
  }
  return total;
}

std::vector<double> tick_positions(const EdgeView& view, const EdgeLine& line, int first,
                                   int last) {
  const int outside = line.outer + line.outward;
  const int inside = line.inner - line.outward;
  std::vector<double> ticks;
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
    if (weight > 0) ticks.push_back(weighted / weight);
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
  for (const int corner : {first, last}) {
    const bool near_tick = std::any_of(
        ticks.begin(), ticks.end(), [corner](double tick) { return std::abs(tick - corner) <= 2; });
    if (!near_tick) ticks.push_back(corner);
  }
  std::sort(ticks.begin(), ticks.end());
  return ticks;
}

// The connected dark pixels of a part of the picture, by 8-neighbourhood.
struct Glyphs {
  PixelBox area;
  std::vector<int> owner;  // per pixel of the area: its glyph, or -1
  std::vector<PixelBox> boxes;
  std::vector<std::uint8_t> grey;

  int index(int x, int y) const { return (y - area.top) * area.width() + (x - area.left); }
};

Glyphs find_glyphs(PictureCanvas& canvas, PixelBox area) {
  Glyphs glyphs{area,
                std::vector<int>(static_cast<std::size_t>(area.width()) * area.height(), -1),
                {},
                std::vector<std::uint8_t>(static_cast<std::size_t>(area.width()) * area.height())};
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      glyphs.grey[glyphs.index(x, y)] = static_cast<std::uint8_t>(luminance(canvas.pixel(x, y)));
    }
  }
  std::vector<std::pair<int, int>> pending;
  for (int y = area.top; y <= area.bottom; ++y) {
    for (int x = area.left; x <= area.right; ++x) {
      if (glyphs.owner[glyphs.index(x, y)] >= 0 || glyphs.grey[glyphs.index(x, y)] >= kTextInk) {
        continue;
      }
      const int glyph = static_cast<int>(glyphs.boxes.size());
      PixelBox box{x, y, x, y};
      glyphs.owner[glyphs.index(x, y)] = glyph;
      pending.assign(1, {x, y});
      while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        box.include(PixelBox{px, py, px, py});
        for (int ny = py - 1; ny <= py + 1; ++ny) {
          for (int nx = px - 1; nx <= px + 1; ++nx) {
            if (nx < area.left || nx > area.right || ny < area.top || ny > area.bottom) continue;
            const int i = glyphs.index(nx, ny);
            if (glyphs.owner[i] >= 0 || glyphs.grey[i] >= kTextInk) continue;
            glyphs.owner[i] = glyph;
            pending.emplace_back(nx, ny);
          }
        }
      }
      glyphs.boxes.push_back(box);
    }
  }
  return glyphs;
}

// The glyphs of one label: the seed and the glyphs on its line close enough to it.
std::vector<int> grow_label(const Glyphs& glyphs, int seed, const std::vector<bool>& usable) {
  std::vector<int> members = {seed};
  PixelBox box = glyphs.boxes[seed];
  int tallest = box.height();
  for (bool grown = true; grown;) {
    grown = false;
    const int gap = std::max(2, 6 * tallest / 10);
    for (int glyph = 0; glyph < static_cast<int>(glyphs.boxes.size()); ++glyph) {
      const PixelBox& other = glyphs.boxes[glyph];
      if (!usable[glyph] || std::find(members.begin(), members.end(), glyph) != members.end()) {
        continue;
      }
      const int distance = std::max(other.left - box.right, box.left - other.right) - 1;
      if (!overlap(other.top, other.bottom, box.top, box.bottom) || distance > gap) continue;
      members.push_back(glyph);
      box.include(other);
      tallest = std::max(tallest, other.height());
      grown = true;
    }
  }
  return members;
}

GreyPicture grey_picture(const Glyphs& glyphs, const std::vector<int>& members) {
  PixelBox box = glyphs.boxes[members.front()];
  for (const int glyph : members) box.include(glyphs.boxes[glyph]);
  GreyPicture picture{box.width() + 2, box.height() + 2, {}, static_cast<int>(members.size())};
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 255);
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const int i = glyphs.index(x, y);
      if (std::find(members.begin(), members.end(), glyphs.owner[i]) == members.end()) continue;
      picture
          .pixels[static_cast<std::size_t>(y - box.top + 1) * picture.width + (x - box.left + 1)] =
          glyphs.grey[i];
    }
  }
  return picture;
}

// A minus sign drawn as a thin bar before the digits, which an OCR engine may take for a
// smudge: it is taken out of the glyphs, and true is returned.
bool take_leading_dash(const Glyphs& glyphs, std::vector<int>& members) {
  if (members.size() < 2) return false;
  const auto leftmost = std::min_element(members.begin(), members.end(), [&](int a, int b) {
    return glyphs.boxes[a].left < glyphs.boxes[b].left;
  });
  const PixelBox dash = glyphs.boxes[*leftmost];
  int tallest = 0;
  int rest_left = dash.right + 1;
  int rest_top = 1 << 30;
  int rest_bottom = -1;
  for (const int glyph : members) {
    if (glyph == *leftmost) continue;
    const PixelBox& box = glyphs.boxes[glyph];
    tallest = std::max(tallest, box.height());
    rest_left = std::min(rest_left, box.left);
    rest_top = std::min(rest_top, box.top);
    rest_bottom = std::max(rest_bottom, box.bottom);
  }
  const bool flat = dash.width() >= 2 * dash.height() && 4 * dash.height() <= tallest;
  const int middle = (dash.top + dash.bottom) / 2;
  const bool halfway = middle > rest_top + tallest / 5 && middle < rest_bottom - tallest / 5;
  if (!flat || !halfway || dash.right >= rest_left) return false;
  members.erase(leftmost);
  return true;
}

// Splits off the raised glyphs right of the last glyph that stands on the baseline.
TickLabel make_label(const Glyphs& glyphs, const std::vector<int>& members) {
  TickLabel label;
  label.box = glyphs.boxes[members.front()];
  int tallest = 0;
  for (const int glyph : members) {
    label.box.include(glyphs.boxes[glyph]);
    tallest = std::max(tallest, glyphs.boxes[glyph].height());
  }
  int baseline_right = label.box.left;
  for (const int glyph : members) {
    if (glyphs.boxes[glyph].bottom >= label.box.bottom - std::max(1, tallest * 15 / 100)) {
      baseline_right = std::max(baseline_right, glyphs.boxes[glyph].right);
    }
  }
  std::vector<int> base;
  std::vector<int> raised;
  for (const int glyph : members) {
    const PixelBox& box = glyphs.boxes[glyph];
    const bool is_raised =
        box.left > baseline_right && box.bottom < label.box.bottom - tallest * 3 / 10;
    (is_raised ? raised : base).push_back(glyph);
  }
  label.negative = take_leading_dash(glyphs, base);
  label.base = grey_picture(glyphs, base);
  if (!raised.empty()) {
    label.superscript_negative = take_leading_dash(glyphs, raised);
    label.superscript = grey_picture(glyphs, raised);
  }
  return label;
}

}  // namespace

void PixelBox::include(const PixelBox& other) {
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

std::vector<AxisTick> find_axis_ticks(PictureCanvas& canvas, int width, int height,
                                      const PlotFrame& frame, AxisEdge edge) {
  const bool bottom = edge == AxisEdge::Bottom;
  const EdgeView view{canvas, edge};
  const int first = bottom ? frame.upper.x : frame.upper.y;
  const int last = bottom ? frame.lower.x : frame.lower.y;
  const EdgeLine line = bottom ? edge_line(view, frame.lower.y, first, last, +1)
                               : edge_line(view, frame.upper.x, first, last, -1);
  const std::vector<double> positions = tick_positions(view, line, first, last);

  // The labels' side of the edge, from just outside its line.
  const PixelBox area =
      bottom ? PixelBox{std::max(0, first - kLabelWidth / 2), line.outer + 1,
                        std::min(width - 1, last + kLabelWidth / 2),
                        std::min(height - 1, line.outer + kLabelReach)}
             : PixelBox{std::max(0, line.outer - kLabelWidth), std::max(0, first - kLabelReach / 2),
                        line.outer - 1, std::min(height - 1, last + kLabelReach / 2)};
  std::vector<AxisTick> ticks;
  ticks.reserve(positions.size());
  for (const double position : positions) ticks.push_back(AxisTick{position, std::nullopt});
  if (area.width() <= 0 || area.height() <= 0) return ticks;
  const Glyphs glyphs = find_glyphs(canvas, area);

  // Glyphs touching the line are ticks drawn outside, not text.
  std::vector<bool> usable(glyphs.boxes.size());
  for (std::size_t glyph = 0; glyph < glyphs.boxes.size(); ++glyph) {
    const PixelBox& box = glyphs.boxes[glyph];
    usable[glyph] = bottom ? box.top > line.outer + 1 : box.right < line.outer - 1;
  }

  // Each label goes to the tick it is centred on best.
  std::map<std::vector<int>, std::pair<double, std::size_t>> claims;  // members: offset, tick
  for (std::size_t t = 0; t < ticks.size(); ++t) {
    const int at = static_cast<int>(std::lround(ticks[t].position));
    int seed = -1;
    for (int glyph = 0; glyph < static_cast<int>(glyphs.boxes.size()); ++glyph) {
      const PixelBox& box = glyphs.boxes[glyph];
      if (!usable[glyph]) continue;
      const bool on_tick = bottom
                               ? overlap(box.left, box.right, at - kTickWindow, at + kTickWindow)
                               : overlap(box.top, box.bottom, at - kTickWindow, at + kTickWindow);
      if (!on_tick) continue;
      const bool nearer = seed < 0 || (bottom ? box.top < glyphs.boxes[seed].top
                                              : box.right > glyphs.boxes[seed].right);
      if (nearer) seed = glyph;
    }
    if (seed < 0) continue;
    const PixelBox& seed_box = glyphs.boxes[seed];
    const int gap = bottom ? seed_box.top - line.outer : line.outer - seed_box.right;
    if (gap > kFarthestLabelGap) continue;
    std::vector<int> members = grow_label(glyphs, seed, usable);
    std::sort(members.begin(), members.end());
    PixelBox box = seed_box;
    for (const int glyph : members) box.include(glyphs.boxes[glyph]);
    const double centre = bottom ? (box.left + box.right) / 2.0 : (box.top + box.bottom) / 2.0;
    const double offset = std::abs(centre - ticks[t].position);
    const double allowed =
        bottom ? std::max(3.0, 0.2 * box.width()) : std::max(4.0, 0.35 * box.height());
    if (offset > allowed) continue;
    const auto claim = claims.find(members);
    if (claim == claims.end() || offset < claim->second.first) claims[members] = {offset, t};
  }
  for (const auto& [members, claim] : claims) {
    ticks[claim.second].label = make_label(glyphs, members);
  }
  return ticks;
}

}  // namespace trazel
