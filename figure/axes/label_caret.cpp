#include "figure/axes/label_caret.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "figure/axes/glyph_cores.h"
#include "figure/axes/label_glyphs.h"

namespace trazel {
namespace {

using Pixels = std::vector<std::pair<int, int>>;

PixelBox bounds(const Pixels& pixels) {
  PixelBox box{pixels.front().first, pixels.front().second, pixels.front().first,
               pixels.front().second};
  for (const auto& [x, y] : pixels) box.include(PixelBox{x, y, x, y});
  return box;
}

// The runs of a row's pixels, as their first and last columns.
std::vector<ColumnSpan> runs(std::vector<int> columns) {
  std::sort(columns.begin(), columns.end());
  std::vector<ColumnSpan> result;
  for (const int x : columns) {
    if (result.empty() || x > result.back().last + 1) {
      result.push_back({x, x});
    } else {
      result.back().last = x;
    }
  }
  return result;
}

// A chevron: narrow at its top, across the middle column, then split into two legs that spread
// to its lower corners and leave the middle empty to its bottom.
bool is_chevron(const Pixels& pixels, const PixelBox& box) {
  std::map<int, std::vector<int>> rows;
  for (const auto& [x, y] : pixels) rows[y].push_back(x);
  const int middle2 = box.left + box.right;  // twice the middle column
  const auto across_middle = [&](const ColumnSpan& run) {
    return 2 * run.first <= middle2 + 1 && 2 * run.last >= middle2 - 1;
  };
  bool split = false;
  for (int y = box.top; y <= box.bottom; ++y) {
    const std::vector<ColumnSpan> row = runs(rows[y]);
    if (row.empty() || row.size() > 2) return false;
    const int first_width = row.front().last - row.front().first + 1;
    if (y == box.top && (row.size() != 1 || 2 * first_width > box.width() + 1)) return false;
    if (row.size() == 2) {
      if (2 * row[0].last >= middle2 || 2 * row[1].first <= middle2) return false;
      split = true;
    } else if (across_middle(row.front()) == split || first_width >= box.width()) {
      return false;  // the middle filled again below the legs, or a bar across
    }
  }
  return split;
}

}  // namespace

std::optional<ColumnSpan> find_caret(const GreyPicture& label) {
  const std::vector<Pixels> cores = glyph_cores(label);
  std::vector<PixelBox> boxes;
  int tallest = 0;
  for (const Pixels& core : cores) {
    boxes.push_back(bounds(core));
    tallest = std::max(tallest, boxes.back().height());
  }
  // The line of the digits, which are at least half as tall as the tallest glyph.
  int top = label.height;
  int bottom = -1;
  for (const PixelBox& box : boxes) {
    if (2 * box.height() < tallest) continue;
    top = std::min(top, box.top);
    bottom = std::max(bottom, box.bottom);
  }
  const int line = bottom - top + 1;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const PixelBox& caret = boxes[i];
    const bool hangs = caret.top <= top + line / 4 && 3 * (caret.bottom - top + 1) <= 2 * line;
    if (!hangs || caret.width() < 3 || caret.height() < 3 || !is_chevron(cores[i], caret)) {
      continue;
    }
    // The base ends at the last core before the caret and the exponent starts at the first
    // after it; their fringes between go with the caret.
    // The exponent's minus is no digit, but the exponent starts with it.
    ColumnSpan between{-1, label.width};
    bool digit_before = false;
    bool digit_after = false;
    bool apart = true;
    for (std::size_t j = 0; j < boxes.size(); ++j) {
      if (j == i) continue;
      const PixelBox& other = boxes[j];
      const bool digit = 2 * other.height() >= tallest;
      if (other.right < caret.left) {
        between.first = std::max(between.first, other.right + 1);
        digit_before = digit_before || digit;
      } else if (other.left > caret.right) {
        between.last = std::min(between.last, other.left - 1);
        digit_after = digit_after || digit;
      } else {
        apart = false;
      }
    }
    if (apart && digit_before && digit_after) return between;
  }
  return std::nullopt;
}

}  // namespace trazel
