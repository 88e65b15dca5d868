#include "figure/plot_area/frame_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace trazel {
namespace {

// How far two ends may lie apart and still meet, in pixels: a tick mark drawn outside
// the frame continues the other axis's line by its length.
constexpr int kMeetingSlack = 12;
constexpr int kShortestLine = 20;

// A straight line found across the picture: its position (a row or a column) and
// the span it covers along it, both ends included.
struct Line {
  int position;
  int first;
  int last;
  int thickness;

  // A thick line's square end reaches past the corner by half its thickness.
  int first_corner() const { return first + (thickness - 1) / 2; }
  int last_corner() const { return last - (thickness - 1) / 2; }
};

// The longest run of frame pixels in one row or column. A curve drawn over a frame line
// covers it for a few pixels, so up to kLongestGap coloured pixels do not end a run.
constexpr int kLongestGap = 8;

struct Run {
  int first = 0;
  int length = 0;  // from the first frame pixel to the last, gaps included
  long darkness = 0;
};

Run longest_run(int size, const std::function<int(int)>& darkness_at) {
  Run best;
  Run current;
  int last_dark = -kLongestGap - 2;
  bool broken = true;
  for (int i = 0; i < size; ++i) {
    const int darkness = darkness_at(i);
    if (darkness == 0) broken = true;
    if (darkness <= 0) continue;
    if (broken || i - last_dark - 1 > kLongestGap) current = Run{i, 0, 0};
    broken = false;
    current.length = i - current.first + 1;
    current.darkness += darkness;
    last_dark = i;
    if (current.length > best.length) best = current;
  }
  return best;
}

// The lines along one direction: neighbouring rows (or columns) with a long run are one
// line, drawn thick or anti-aliased, placed at their darkness-weighted middle.
std::vector<Line> lines_across(int count, int size, const std::function<int(int, int)>& darkness) {
  const int shortest = std::max(kShortestLine, size / 3);
  std::vector<Line> lines;
  long weight = 0;
  double weighted_position = 0;
  Line merged{};
  const auto close_line = [&] {
    if (weight == 0) return;
    merged.position = static_cast<int>(std::lround(weighted_position / weight));
    lines.push_back(merged);
    weight = 0;
    weighted_position = 0;
  };
  for (int position = 0; position < count; ++position) {
    const Run run = longest_run(size, [&](int i) { return darkness(position, i); });
    if (run.length < shortest) {
      close_line();
      continue;
    }
    const int last = run.first + run.length - 1;
    if (weight == 0) {
      merged = Line{position, run.first, last, 1};
    } else {
      merged.first = std::min(merged.first, run.first);
      merged.last = std::max(merged.last, last);
      ++merged.thickness;
    }
    weight += run.darkness;
    weighted_position += static_cast<double>(run.darkness) * position;
  }
  close_line();
  return lines;
}

bool near(int a, int b) { return std::abs(a - b) <= kMeetingSlack; }

// Another line of the same span as the given one: the opposite side of a box.
const Line* opposite_side(const std::vector<Line>& lines, const Line& side, bool farthest_last) {
  const Line* found = nullptr;
  for (const Line& line : lines) {
    if (&line == &side || !near(line.first, side.first) || !near(line.last, side.last)) continue;
    if (!found ||
        (farthest_last ? line.position > found->position : line.position < found->position)) {
      found = &line;
    }
  }
  return found;
}

}  // namespace

int frame_darkness(Color colour) {
  if (colour == kNoColor) return 0;
  const int most = std::max({red_of(colour), green_of(colour), blue_of(colour)});
  const int least = std::min({red_of(colour), green_of(colour), blue_of(colour)});
  if (most - least > 40) return kCrossingColour;
  return most <= 145 ? 255 - most : 0;
}

std::optional<PlotFrame> find_plot_frame(PictureCanvas& canvas, int width, int height) {
  const std::vector<Line> rows =
      lines_across(height, width, [&](int y, int x) { return frame_darkness(canvas.pixel(x, y)); });
  const std::vector<Line> columns =
      lines_across(width, height, [&](int x, int y) { return frame_darkness(canvas.pixel(x, y)); });
  if (rows.empty() || columns.empty()) return std::nullopt;

  // The axes: the lowest long row and the leftmost long column, meeting at their ends.
  const Line& bottom = rows.back();
  const Line& left = columns.front();
  if (!near(left.position, bottom.first) || !near(bottom.position, left.last)) {
    return std::nullopt;
  }
  // A box's top and right sides span what the axes span; without them the axes' far
  // ends are the corners.
  const Line* top = opposite_side(rows, bottom, false);
  const Line* right = opposite_side(columns, left, true);
  PlotFrame frame;
  frame.upper = PixelPoint{left.position, top ? top->position : left.first_corner()};
  frame.lower = PixelPoint{right ? right->position : bottom.last_corner(), bottom.position};
  return frame;
}

}  // namespace trazel
