#include "figure/legend/legend_reader.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <utility>

#include "figure/legend/legend_grey.h"
#include "figure/legend/legend_pixels.h"
#include "figure/legend/legend_swatches.h"
#include "figure/legend/legend_text.h"

namespace trazel {
namespace {

// Swatches of one legend share their middle column (a column) or row (a row) within this.
constexpr int kAlignment = 3;
// A legend's frame lies within this many line heights of its entries, and its pixels differ
// from the fill by more than kFrameContrast in some channel.
constexpr int kFrameReach = 2;
constexpr int kFrameContrast = 24;

struct Candidate {
  Swatch swatch;
  std::optional<TextLine> right, left;

  int line_height() const {
    int h = 0;
    for (const auto* t : {&right, &left}) {
      if (*t) h = std::max(h, t->value().box.bottom - t->value().box.top + 1);
    }
    return h;
  }
  int centre_x() const { return (swatch.box.left + swatch.box.right) / 2; }
  int centre_y() const { return (swatch.box.top + swatch.box.bottom) / 2; }
};

bool overlaps(const PixelBox& a, const PixelBox& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

PixelBox joined(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

// Neighbours in a column (one above the other, a few lines apart) or in a row.
bool neighbours(const Candidate& a, const Candidate& b) {
  if (a.swatch.line != b.swatch.line) return false;
  const int height = std::max(a.line_height(), b.line_height());
  const int across = std::abs(a.centre_x() - b.centre_x());
  const int down = std::abs(a.centre_y() - b.centre_y());
  if (across <= kAlignment) return down >= height / 2 && down <= 3 * height;
  return down <= kAlignment && across <= 40 * height;
}

int find_root(std::vector<int>& parent, int i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// The largest group of neighbouring candidates, or nothing when two are as large. A grey
// swatch alone may be a glyph: it takes two aligned to be a legend.
std::optional<std::vector<Candidate>> largest_group(const std::vector<Candidate>& candidates) {
  std::vector<int> parent(candidates.size());
  std::iota(parent.begin(), parent.end(), 0);
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    for (std::size_t j = i + 1; j < candidates.size(); ++j) {
      if (neighbours(candidates[i], candidates[j])) {
        parent[find_root(parent, static_cast<int>(i))] = find_root(parent, static_cast<int>(j));
      }
    }
  }
  std::map<int, std::vector<Candidate>> groups;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    groups[find_root(parent, static_cast<int>(i))].push_back(candidates[i]);
  }
  std::size_t largest = 0, count = 0;
  const std::vector<Candidate>* best = nullptr;
  for (const auto& [root, group] : groups) {
    if (group.size() < 2 && group.front().swatch.grey) continue;
    if (group.size() > largest) {
      largest = group.size();
      count = 1;
      best = &group;
    } else if (group.size() == largest) {
      ++count;
    }
  }
  if (!best || count > 1) return std::nullopt;
  return *best;
}

// The side every entry's name is on: after the swatch where both sides are whole (a row's
// names lie both before and after its inner swatches), else the one that more entries have.
TextSide names_side(const std::vector<Candidate>& group) {
  std::size_t right = 0, left = 0;
  for (const Candidate& c : group) {
    right += c.right ? 1 : 0;
    left += c.left ? 1 : 0;
  }
  return right >= left ? TextSide::Right : TextSide::Left;
}

// Whether the line spans the middle row of another swatch of the swatch's column: a name
// belongs to one entry, and what reaches over the next one is the legend's frame or an axis.
bool spans_next_entry(const TextLine& text, const Swatch& own, const std::vector<Swatch>& all) {
  const int centre = (own.box.left + own.box.right) / 2;
  return std::any_of(all.begin(), all.end(), [&](const Swatch& s) {
    const int middle = (s.box.top + s.box.bottom) / 2;
    return s.line == own.line && std::abs((s.box.left + s.box.right) / 2 - centre) <= kAlignment &&
           (s.box.bottom < own.box.top || s.box.top > own.box.bottom) && middle >= text.box.top &&
           middle <= text.box.bottom;
  });
}

bool differs(Color a, Color b) {
  return a != kNoColor && (std::abs(red_of(a) - red_of(b)) > kFrameContrast ||
                           std::abs(green_of(a) - green_of(b)) > kFrameContrast ||
                           std::abs(blue_of(a) - blue_of(b)) > kFrameContrast);
}

Color most_common(const LegendPixels& pixels, const PixelBox& box) {
  std::map<Color, int> counts;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) ++counts[pixels.at(x, y)];
  }
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The entries' box grown to the legend's frame where one is drawn around them: the first
// line on each side, within a few line heights, nearly all of whose pixels differ from the
// fill, short of the plot's own frame; a third of a line height of margin where none is.
PixelBox legend_box(const LegendPixels& pixels, const PixelBox& entries, int line_height,
                    const PlotFrame& plot) {
  const Color fill = most_common(pixels, entries);
  const int reach = kFrameReach * line_height;
  const auto frame_line = [&](int step_x, int step_y) -> std::optional<int> {
    for (int d = 1; d <= reach; ++d) {
      int count = 0, differing = 0;
      if (step_y != 0) {
        const int y = step_y < 0 ? entries.top - d : entries.bottom + d;
        if (y == plot.upper.y || y == plot.lower.y) return std::nullopt;
        for (int x = entries.left; x <= entries.right; ++x, ++count) {
          differing += differs(pixels.contains(x, y) ? pixels.at(x, y) : kNoColor, fill) ? 1 : 0;
        }
      } else {
        const int x = step_x < 0 ? entries.left - d : entries.right + d;
        if (x == plot.upper.x || x == plot.lower.x) return std::nullopt;
        for (int y = entries.top; y <= entries.bottom; ++y, ++count) {
          differing += differs(pixels.contains(x, y) ? pixels.at(x, y) : kNoColor, fill) ? 1 : 0;
        }
      }
      if (differing * 10 >= count * 9) return d;
    }
    return std::nullopt;
  };
  const int margin = std::max(1, line_height / 3);
  const auto side = [&](int step_x, int step_y) {
    return frame_line(step_x, step_y).value_or(margin);
  };
  return {std::max(0, entries.left - side(-1, 0)), std::max(0, entries.top - side(0, -1)),
          std::min(pixels.width - 1, entries.right + side(1, 0)),
          std::min(pixels.height - 1, entries.bottom + side(0, 1))};
}

// Top to bottom, then left to right: entries whose middles lie within the alignment of the
// row's first share its row.
void in_reading_order(std::vector<LegendEntry>& entries) {
  const auto middle = [](const LegendEntry& e) { return (e.swatch.top + e.swatch.bottom) / 2; };
  std::sort(entries.begin(), entries.end(),
            [&](const LegendEntry& a, const LegendEntry& b) { return middle(a) < middle(b); });
  std::vector<std::pair<int, int>> keys;  // (row, left)
  keys.reserve(entries.size());
  int row = 0, row_middle = entries.empty() ? 0 : middle(entries.front());
  for (const LegendEntry& e : entries) {
    if (middle(e) - row_middle > kAlignment) {
      ++row;
      row_middle = middle(e);
    }
    keys.emplace_back(row, e.swatch.left);
  }
  std::vector<std::size_t> order(entries.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<LegendEntry> sorted;
  sorted.reserve(entries.size());
  for (const std::size_t i : order) sorted.push_back(std::move(entries[i]));
  entries = std::move(sorted);
}

// Whether the reading may be other than the glyphs drawn: fewer words than their gaps show (two
// run together), or a bar, which a plain 1, l or I is read as.
bool doubtful(const std::string& name, const TextLine& text) {
  const auto words = 1 + std::count(name.begin(), name.end(), ' ');
  return words < text.words || name.find('|') != std::string::npos;
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

std::optional<Legend> read_legend(PictureCanvas& canvas, int width, int height,
                                  const PlotFrame& frame, Color background, TextOcr& ocr) {
  const LegendPixels pixels(canvas, width, height);
  const PixelBox picture{0, 0, width - 1, height - 1};
  const PixelBox inside{frame.upper.x + 1, frame.upper.y + 1, frame.lower.x - 1, frame.lower.y - 1};
  // A legend's samples are short: at most some tens of pixels, more on a large picture.
  const int longest = std::max(60, width / 12);

  std::vector<Swatch> swatches = find_swatches(pixels, background, longest);
  for (Swatch& grey : find_grey_swatches(pixels, background, longest)) {
    swatches.push_back(grey);
  }
  std::vector<Candidate> candidates, far;
  for (const Swatch& swatch : swatches) {
    // A name stays on the swatch's side of the frame: a swatch inside has its name inside, a
    // swatch outside never has the plot's contents for a name.
    const bool within = overlaps(swatch.box, inside);
    const auto text = [&](TextSide side, bool far_start) -> std::optional<TextLine> {
      auto line = text_beside(pixels, swatch.box, side, within ? inside : picture, far_start);
      if (line &&
          ((!within && overlaps(line->box, inside)) || spans_next_entry(*line, swatch, swatches))) {
        return std::nullopt;
      }
      // A grey line sample is longer than its name is tall, as a dash in the text is not.
      if (line && swatch.grey &&
          (!set_apart(pixels, swatch.box, *line, side) ||
           (swatch.line &&
            swatch.box.right - swatch.box.left < line->box.bottom - line->box.top))) {
        return std::nullopt;
      }
      return line;
    };
    Candidate c{swatch, text(TextSide::Right, false), text(TextSide::Left, false)};
    if (c.right || c.left) {
      candidates.push_back(std::move(c));
    } else if (auto line = text(TextSide::Left, true)) {
      far.push_back({swatch, std::nullopt, std::move(line)});
    }
  }
  // Names aligned on their first glyphs before the samples leave a short one far from its
  // sample: it is taken where it lines up with a nearer name of the column.
  for (Candidate& c : far) {
    if (std::any_of(candidates.begin(), candidates.end(), [&](const Candidate& near) {
          return near.left && near.swatch.line == c.swatch.line &&
                 std::abs(near.centre_x() - c.centre_x()) <= kAlignment &&
                 std::abs(near.left->box.left - c.left->box.left) <= kAlignment;
        })) {
      candidates.push_back(std::move(c));
    }
  }
  // A coloured swatch is sure to be no glyph: where any has a name, the grey ones, which a
  // glyph beside a word may pass for, are let go.
  if (std::any_of(candidates.begin(), candidates.end(),
                  [](const Candidate& c) { return !c.swatch.grey; })) {
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [](const Candidate& c) { return c.swatch.grey; }),
                     candidates.end());
  }
  auto group = largest_group(candidates);
  if (!group) return std::nullopt;
  const TextSide side = names_side(*group);

  Legend legend;
  std::optional<PixelBox> entries_box;
  int line_height = 0;
  for (const Candidate& c : *group) {
    const std::optional<TextLine>& text = side == TextSide::Right ? c.right : c.left;
    if (!text) continue;
    const LineReading reading = ocr.read_text(text->picture);
    std::string name = trimmed(reading.text);
    if (name.empty()) return std::nullopt;
    // A name cut short or misread would name its series wrongly: such an entry is left out,
    // its place still the legend's.
    if (reading.sure && text->whole && !doubtful(name, *text)) {
      legend.entries.push_back({std::move(name), c.swatch.colour, c.swatch.box});
    }
    const PixelBox both = joined(c.swatch.box, text->box);
    entries_box = entries_box ? joined(*entries_box, both) : both;
    line_height = std::max(line_height, text->box.bottom - text->box.top + 1);
  }
  if (!entries_box) return std::nullopt;
  in_reading_order(legend.entries);
  legend.box = legend_box(pixels, *entries_box, line_height, frame);
  return legend;
}

}  // namespace trazel
