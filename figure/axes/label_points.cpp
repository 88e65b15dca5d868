#include "figure/axes/label_points.h"

#include <algorithm>
#include <utility>

#include "figure/axes/label_glyphs.h"

namespace trazel {
namespace {

enum class Column { Empty, Low, Tall };

struct Line {
  int top = 0;
  int low = 0;  // the first row of its lower third
  int bottom = -1;
};

std::uint8_t at(const GreyPicture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * picture.width + x];
}

// The rows that hold text ink, from the highest to the lowest.
Line text_line(const GreyPicture& picture) {
  Line line{picture.height, 0, -1};
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (at(picture, x, y) >= kTextInk) continue;
      line.top = std::min(line.top, y);
      line.bottom = std::max(line.bottom, y);
    }
  }
  line.low = line.bottom - (line.bottom - line.top) / 3;
  return line;
}

Column column_kind(const GreyPicture& picture, int x, const Line& line) {
  Column kind = Column::Empty;
  for (int y = 0; y < picture.height; ++y) {
    if (at(picture, x, y) >= kFringeInk) continue;
    if (y < line.low) return Column::Tall;
    kind = Column::Low;
  }
  return kind;
}

// Whether the text ink of the run's columns goes on along a row into the column beside it.
bool runs_into(const GreyPicture& picture, const ColumnSpan& run, int beside, const Line& line) {
  if (beside < 0 || beside >= picture.width) return false;
  const int edge = beside < run.first ? run.first : run.last;
  for (int y = line.low; y <= line.bottom; ++y) {
    if (at(picture, edge, y) < kTextInk && at(picture, beside, y) < kTextInk) return true;
  }
  return false;
}

// Whether the run's ink reaches down to the line's lowest row, where a point stands; a speck
// above it, beside the foot of a glyph, is a piece of that glyph's anti-aliasing.
bool on_baseline(const GreyPicture& picture, const ColumnSpan& run, const Line& line) {
  for (int x = run.first; x <= run.last; ++x) {
    if (at(picture, x, line.bottom) < kFringeInk) return true;
  }
  return false;
}

bool holds_text_ink(const GreyPicture& picture, const ColumnSpan& run, const Line& line) {
  for (int x = run.first; x <= run.last; ++x) {
    for (int y = line.low; y <= line.bottom; ++y) {
      if (at(picture, x, y) < kTextInk) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<ColumnSpan> baseline_points(const GreyPicture& label) {
  std::vector<ColumnSpan> points;
  const Line line = text_line(label);
  // A line too short for a third of it to lie below its middle holds no point apart.
  if (line.bottom - line.top < 2) return points;
  std::vector<Column> kinds;
  kinds.reserve(static_cast<std::size_t>(label.width));
  for (int x = 0; x < label.width; ++x) kinds.push_back(column_kind(label, x, line));
  const auto low_runs = [&] {
    std::vector<ColumnSpan> runs;
    for (int x = 0; x < label.width; ++x) {
      if (kinds[x] != Column::Low) continue;
      if (runs.empty() || runs.back().last != x - 1) runs.push_back({x, x});
      runs.back().last = x;
    }
    return runs;
  };
  // Fringe alone is no point, and ink running along a row into a glyph is a piece of it.
  for (const ColumnSpan& run : low_runs()) {
    Column kind = Column::Low;
    if (!holds_text_ink(label, run, line)) {
      kind = Column::Empty;
    } else if (runs_into(label, run, run.first - 1, line) ||
               runs_into(label, run, run.last + 1, line)) {
      kind = Column::Tall;
    }
    std::fill(kinds.begin() + run.first, kinds.begin() + run.last + 1, kind);
  }
  const auto nearest_ink = [&](int x, int step) {
    while (x >= 0 && x < label.width && kinds[x] == Column::Empty) x += step;
    return x >= 0 && x < label.width ? kinds[x] : Column::Empty;
  };
  for (const ColumnSpan& run : low_runs()) {
    if (on_baseline(label, run, line) && nearest_ink(run.first - 1, -1) == Column::Tall &&
        nearest_ink(run.last + 1, +1) == Column::Tall) {
      points.push_back(run);
    }
  }
  return points;
}

namespace {

// The picture with a white column set after each of `columns`, once after each.
GreyPicture with_blank_columns(const GreyPicture& label, std::vector<int> columns) {
  if (columns.empty()) return label;
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  GreyPicture spaced{
      label.width + static_cast<int>(columns.size()), label.height, {}, label.glyphs};
  spaced.pixels.reserve(static_cast<std::size_t>(spaced.width) * spaced.height);
  for (int y = 0; y < label.height; ++y) {
    for (int x = 0; x < label.width; ++x) {
      spaced.pixels.push_back(at(label, x, y));
      if (std::binary_search(columns.begin(), columns.end(), x)) {
        spaced.pixels.push_back(255);
      }
    }
  }
  return spaced;
}

}  // namespace

GreyPicture points_set_apart(const GreyPicture& label) {
  const auto inked = [&](int x) {
    for (int y = 0; y < label.height; ++y) {
      if (at(label, x, y) < kFringeInk) return true;
    }
    return false;
  };
  std::vector<int> after;  // the columns a white one follows
  for (const ColumnSpan& point : baseline_points(label)) {
    if (inked(point.first - 1)) after.push_back(point.first - 1);
    if (inked(point.last + 1)) after.push_back(point.last);
  }
  return with_blank_columns(label, std::move(after));
}

GreyPicture glyphs_set_apart(const GreyPicture& label) {
  if (label.pixels.empty()) return label;
  const int darkest = *std::min_element(label.pixels.begin(), label.pixels.end());
  const int core = darkest + (255 - darkest) / 3;
  std::vector<Column> kinds;  // Tall for a column with core, Low for one with its edges alone
  kinds.reserve(static_cast<std::size_t>(label.width));
  for (int x = 0; x < label.width; ++x) {
    Column kind = Column::Empty;
    for (int y = 0; y < label.height; ++y) {
      const int grey = at(label, x, y);
      if (grey < core) kind = Column::Tall;
      if (grey < kFringeInk && kind == Column::Empty) kind = Column::Low;
    }
    kinds.push_back(kind);
  }
  std::vector<int> after;
  for (int x = 1; x + 1 < label.width; ++x) {
    if (kinds[x] != Column::Low || kinds[x - 1] != Column::Tall) continue;
    int last = x;
    while (last + 1 < label.width && kinds[last + 1] == Column::Low) ++last;
    if (last + 1 < label.width && kinds[last + 1] == Column::Tall) after.push_back((x + last) / 2);
    x = last;
  }
  return with_blank_columns(label, std::move(after));
}

}  // namespace trazel
