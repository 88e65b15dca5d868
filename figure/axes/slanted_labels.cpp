#include "figure/axes/slanted_labels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <set>

namespace trazel {
namespace {

// Turned so that text slanted `sense` (+1 reading upwards to the right, -1 downwards) reads
// across, and larger by the square root of two so that every pixel keeps its own: (x, y) goes
// to (x - sense * y, sense * x + y).
int along(int x, int y, int sense) { return x - sense * y; }
int across(int x, int y, int sense) { return sense * x + y; }

// A point of the turned area between the pixels' own lies amid two pairs of them, each a
// diagonal of the picture: it is ink where either pair is, as a stroke one pixel wide running
// along that diagonal, so that strokes stay whole and glyphs apart stay apart.
InkArea slant_upright(const InkArea& area, int sense) {
  PixelBox box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const int x : {area.box.left, area.box.right}) {
    for (const int y : {area.box.top, area.box.bottom}) {
      const int u = along(x, y, sense);
      const int v = across(x, y, sense);
      box.include(PixelBox{u, v, u, v});
    }
  }
  InkArea result{
      box, std::vector<std::uint8_t>(static_cast<std::size_t>(box.width()) * box.height(), 255)};
  for (int y = area.box.top; y <= area.box.bottom; ++y) {
    for (int x = area.box.left; x <= area.box.right; ++x) {
      result.ink[result.index(along(x, y, sense), across(x, y, sense))] = area.at(x, y);
    }
  }
  const auto at = [&result](int u, int v) {
    const bool inside = u >= result.box.left && u <= result.box.right && v >= result.box.top &&
                        v <= result.box.bottom;
    return inside ? result.at(u, v) : 255;
  };
  // A pixel's own point has an even sum of its two coordinates.
  for (int v = box.top; v <= box.bottom; ++v) {
    for (int u = box.left + ((box.left + v + 1) & 1); u <= box.right; u += 2) {
      const int sideways = std::max(at(u - 1, v), at(u + 1, v));
      const int upwards = std::max(at(u, v - 1), at(u, v + 1));
      result.ink[result.index(u, v)] = static_cast<std::uint8_t>(std::min(sideways, upwards));
    }
  }
  return result;
}

// The glyphs' boxes in the turned area, from their pixels.
Glyphs turned_boxes(const Glyphs& glyphs, int sense) {
  const InkArea& area = *glyphs.area;
  Glyphs result{
      &area,
      {},
      std::vector<PixelBox>(glyphs.boxes.size(), PixelBox{INT_MAX, INT_MAX, INT_MIN, INT_MIN})};
  for (int y = area.box.top; y <= area.box.bottom; ++y) {
    for (int x = area.box.left; x <= area.box.right; ++x) {
      const int owner = glyphs.owner[area.index(x, y)];
      if (owner < 0) continue;
      const int u = along(x, y, sense);
      const int v = across(x, y, sense);
      result.boxes[static_cast<std::size_t>(owner)].include(PixelBox{u, v, u, v});
    }
  }
  return result;
}

// The labels of a slanted row share their text's height across the diagonal, to within a
// comma's tail or a minus bar's lack.
bool same_height(const Glyphs& turned, const std::vector<std::vector<int>>& labels) {
  std::vector<int> heights;
  heights.reserve(labels.size());
  for (const std::vector<int>& members : labels)
    heights.push_back(box_of(turned, members).height());
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  const int middle = heights[heights.size() / 2];
  return std::all_of(heights.begin(), heights.end(),
                     [middle](int h) { return 4 * h >= 3 * middle && 10 * h <= 13 * middle; });
}

// Labels of two characters or more: of two glyphs or more, or, their glyphs joined, half as
// long again as the shortest label of the row, where that is of one character. In a row of
// one-character labels alone nothing tells which way the text runs.
std::vector<std::vector<int>> long_labels(const Glyphs& turned,
                                          const std::vector<std::vector<int>>& labels) {
  int shortest = INT_MAX;
  for (const std::vector<int>& members : labels) {
    shortest = std::min(shortest, box_of(turned, members).width());
  }
  std::vector<std::vector<int>> result;
  for (const std::vector<int>& members : labels) {
    if (members.size() >= 2 || 2 * box_of(turned, members).width() >= 3 * shortest) {
      result.push_back(members);
    }
  }
  return result;
}

// Text set along a line fits the tightest boxes turned with it: a row whose labels fit the
// tightest ones turned farther than this off 45 degrees is slanted otherwise. Turned 45
// degrees, a box fits in half the upright box around it; small type's pixels leave less to
// gain, but boxes barely tighter than upright ones tell no angle.
constexpr int kMostTurnOff = 4;  // degrees

bool turned_45_degrees(const Glyphs& glyphs, const std::vector<std::vector<int>>& labels) {
  std::vector<int> label_of(glyphs.boxes.size(), -1);
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (const int glyph : labels[i])
      label_of[static_cast<std::size_t>(glyph)] = static_cast<int>(i);
  }
  std::vector<std::vector<std::pair<int, int>>> pixels(labels.size());
  const InkArea& area = *glyphs.area;
  for (int y = area.box.top; y <= area.box.bottom; ++y) {
    for (int x = area.box.left; x <= area.box.right; ++x) {
      const int owner = glyphs.owner[area.index(x, y)];
      if (owner >= 0 && label_of[static_cast<std::size_t>(owner)] >= 0) {
        pixels[static_cast<std::size_t>(label_of[static_cast<std::size_t>(owner)])].emplace_back(x,
                                                                                                 y);
      }
    }
  }
  // The boxes are the same turned a right angle farther, so the turns up to one tell the
  // slant either way.
  const auto boxes_area = [&pixels](int degrees) {
    const double turn = degrees * M_PI / 180;
    double total = 0;
    for (const auto& label : pixels) {
      double u_least = INFINITY, u_most = -INFINITY, v_least = INFINITY, v_most = -INFINITY;
      for (const auto& [x, y] : label) {
        const double u = x * std::cos(turn) - y * std::sin(turn);
        const double v = x * std::sin(turn) + y * std::cos(turn);
        u_least = std::min(u_least, u);
        u_most = std::max(u_most, u);
        v_least = std::min(v_least, v);
        v_most = std::max(v_most, v);
      }
      total += (u_most - u_least + 1) * (v_most - v_least + 1);
    }
    return total;
  };
  int best = 0;
  for (int degrees = 1; degrees < 90; ++degrees) {
    if (boxes_area(degrees) < boxes_area(best)) best = degrees;
  }
  if (5 * boxes_area(best) > 4 * boxes_area(0)) return false;
  return std::abs(best - 45) <= kMostTurnOff;
}

constexpr std::size_t kFewestLongLabels = 3;

// The row's labels read along the diagonal of `sense`, or nothing where they do not line up
// along it.
std::optional<std::vector<std::vector<int>>> diagonal_labels(const Glyphs& glyphs,
                                                             const Glyphs& turned,
                                                             const std::vector<int>& nearest,
                                                             const std::vector<bool>& usable) {
  // A label grown from a small glyph may stop short of one grown from a larger: labels that
  // share a glyph are one.
  std::vector<int> label_of(glyphs.boxes.size(), -1);
  std::vector<std::vector<int>> labels;
  for (const int seed : nearest) {
    if (label_of[static_cast<std::size_t>(seed)] >= 0) continue;
    std::set<int> members;
    for (const int glyph : grow_label(turned, seed, usable)) {
      const int other = label_of[static_cast<std::size_t>(glyph)];
      if (other < 0) {
        members.insert(glyph);
        continue;
      }
      members.insert(labels[other].begin(), labels[other].end());
      labels[other].clear();
    }
    for (const int glyph : members)
      label_of[static_cast<std::size_t>(glyph)] = static_cast<int>(labels.size());
    labels.emplace_back(members.begin(), members.end());
  }
  std::erase_if(labels, [](const std::vector<int>& members) { return members.empty(); });
  const std::vector<std::vector<int>> lines = long_labels(turned, labels);
  if (lines.size() < kFewestLongLabels || !same_height(turned, labels) ||
      !turned_45_degrees(glyphs, labels)) {
    return std::nullopt;
  }
  return labels;
}

EdgeLabel slanted_label(const Glyphs& glyphs, const Glyphs& turned, const std::vector<int>& members,
                        int sense) {
  const InkArea upright = slant_upright(label_ink(glyphs, members), sense);
  const Glyphs upright_glyphs = find_glyphs(upright);
  std::vector<int> all(upright_glyphs.boxes.size());
  std::iota(all.begin(), all.end(), 0);
  EdgeLabel label{make_label(upright_glyphs, all), 0, false};
  label.label.box = box_of(glyphs, members);
  // The end nearest the edge is the label's last for text reading upwards, its first for
  // text reading downwards; its corners lie at its line's top and bottom.
  const PixelBox box = box_of(turned, members);
  const int end = sense > 0 ? box.right : box.left;
  const double upper = (end + sense * box.top) / 2.0;
  const double lower = (end + sense * box.bottom) / 2.0;
  label.centre = (upper + lower) / 2;
  label.end_spread = std::abs(lower - upper) / 2;
  label.slanted = true;
  return label;
}

}  // namespace

std::optional<std::vector<EdgeLabel>> slanted_labels(const Glyphs& glyphs,
                                                     const std::vector<int>& nearest,
                                                     const std::vector<bool>& usable) {
  // Read across its slant, a label's glyphs lie stacked, each a label of its own: where both
  // ways line up, the way that joins glyphs into labels is the text's, and with none or both
  // joining the slant is doubtful.
  struct Way {
    int sense;
    Glyphs turned;
    std::vector<std::vector<int>> labels;
    bool joins;
  };
  std::vector<Way> ways;
  for (const int sense : {+1, -1}) {
    Glyphs turned = turned_boxes(glyphs, sense);
    auto labels = diagonal_labels(glyphs, turned, nearest, usable);
    if (!labels) continue;
    const bool joins =
        std::any_of(labels->begin(), labels->end(),
                    [](const std::vector<int>& members) { return members.size() >= 2; });
    ways.push_back(Way{sense, std::move(turned), std::move(*labels), joins});
  }
  if (ways.size() == 2 && ways[0].joins != ways[1].joins) {
    ways.erase(ways.begin() + (ways[0].joins ? 1 : 0));
  }
  if (ways.size() != 1) return std::nullopt;
  const Way& way = ways.front();
  std::vector<EdgeLabel> result;
  const std::vector<std::vector<int>> lines = long_labels(way.turned, way.labels);
  for (const std::vector<int>& members : way.labels) {
    EdgeLabel label = slanted_label(glyphs, way.turned, members, way.sense);
    // Glyphs run together along the slant: a reading of one character has lost some of a
    // label as long as two.
    if (std::find(lines.begin(), lines.end(), members) != lines.end()) {
      label.label.base.glyphs = std::max(label.label.base.glyphs, 2);
    }
    result.push_back(std::move(label));
  }
  return result;
}

}  // namespace trazel
