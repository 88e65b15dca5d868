#include "figure/plot_area/straight_lines.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace trazel {
namespace {

// A curve drawn over a line covers it for a few pixels, so up to kColourGap coloured
// pixels do not end a run where background gaps of up to kNormalGap do not; curves are
// drawn wider, as lines are, on larger pictures, in proportion.
constexpr int kColourGap = 8;
// Two greys are of different lines (a gridline and the tick mark drawn on from it) when
// one stands out more than twice as much as the other, by more than JPEG's noise could.
constexpr int kLevelStep = 20;
// A piece of a run no longer than this many background gaps may be a glyph's bar (about
// half a tick label's height; fonts are drawn larger, as lines are, on larger pictures).
constexpr int kPieceGaps = 4;

struct Run {
  int first = 0;
  int length = 0;  // from the first pixel that stands out to the last, gaps included
  long contrast = 0;
};

// Pixels of one grey that stand out with no background between them (a curve crossing a
// line, a few pixels of colour, does not part them): a dash, a panel's row between
// gridlines, a whole solid line, or a tick mark or a glyph's bar next to a line's end.
struct Segment {
  int first = 0;
  int last = 0;
  long contrast = 0;
  int pixels = 0;

  int length() const { return last - first + 1; }
  bool takes(int contrast_at_pixel) const {
    const long mean = contrast / pixels;
    const long low = std::min<long>(mean, contrast_at_pixel);
    const long high = std::max<long>(mean, contrast_at_pixel);
    return high <= 2 * low || high - low <= kLevelStep;
  }
};

// The length half of a run's pixels lie in pieces at least as long as.
int typical_length(const std::vector<Segment>& segments) {
  std::vector<int> lengths;
  long total = 0;
  for (const Segment& segment : segments) {
    lengths.push_back(segment.length());
    total += segment.length();
  }
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  long counted = 0;
  for (const int length : lengths) {
    counted += length;
    if (2 * counted >= total) return length;
  }
  return lengths.back();
}

class RunFinder {
 public:
  explicit RunFinder(int background_gap)
      : background_gap_(background_gap),
        colour_gap_(std::max(kColourGap, kColourGap * background_gap / kNormalGap)) {}

  Run longest(int size, const std::function<int(int)>& contrast_at) {
    int background = 0;  // pixels of the gap since the last one that stands out
    int colour = 0;
    for (int i = 0; i < size; ++i) {
      const int contrast = contrast_at(i);
      if (contrast == 0) ++background;
      if (contrast == kCrossingColour) ++colour;
      if (contrast <= 0) continue;
      if (background > background_gap_ || colour > colour_gap_) finish_run();
      if (segments_.empty() || background > 0 || !segments_.back().takes(contrast)) {
        segments_.push_back(Segment{i, i, 0, 0});
      }
      Segment& segment = segments_.back();
      segment.last = i;
      segment.contrast += contrast;
      ++segment.pixels;
      background = 0;
      colour = 0;
    }
    finish_run();
    return best_;
  }

 private:
  // A run ends with pieces of its line: a tick mark or a glyph's bar lying on beyond an
  // end is short, no longer than a few background gaps, and either of another grey or
  // less than half as long as the run's typical piece (a dash of a dashed line is not).
  void finish_run() {
    if (segments_.empty()) return;
    const int typical = typical_length(segments_);
    const auto foreign = [&](const Segment& end, const Segment& next) {
      return end.length() <= kPieceGaps * background_gap_ &&
             (!next.takes(static_cast<int>(end.contrast / end.pixels)) ||
              2 * end.length() < typical);
    };
    auto first = segments_.begin();
    auto last = segments_.end() - 1;
    while (first < last && foreign(*first, *(first + 1))) ++first;
    while (last > first && foreign(*last, *(last - 1))) --last;
    Run run{first->first, last->last - first->first + 1, 0};
    for (auto segment = first; segment <= last; ++segment) run.contrast += segment->contrast;
    if (run.length > best_.length) best_ = run;
    segments_.clear();
  }

  int background_gap_;
  int colour_gap_;
  std::vector<Segment> segments_;
  Run best_;
};

// The value that half the weight of (value, weight) pairs lies at or below.
int weighted_median(std::vector<std::pair<int, long>> values) {
  std::sort(values.begin(), values.end());
  long total = 0;
  for (const auto& value : values) total += value.second;
  long counted = 0;
  for (const auto& [value, weight] : values) {
    counted += weight;
    if (2 * counted >= total) return value;
  }
  return values.back().first;
}

// The rows (or columns) of one line, each with its run.
struct LineRows {
  int first_row = 0;
  std::vector<Run> runs;

  // The line's ends are those most of its rows share, weighted by how much each stands
  // out: tick marks continue a few rows of a line (or of a panel, past its edge), the faint
  // fringe of an anti-aliased line may run shorter or longer than its core.
  Line finished() const {
    long strongest = 0;
    std::vector<std::pair<int, long>> firsts;
    std::vector<std::pair<int, long>> lasts;
    for (const Run& run : runs) {
      strongest = std::max(strongest, run.contrast);
      firsts.emplace_back(run.first, run.contrast);
      lasts.emplace_back(run.first + run.length - 1, run.contrast);
    }
    double weighted = 0;
    long weight = 0;
    Line done{0, weighted_median(firsts), weighted_median(lasts), 0, static_cast<int>(runs.size())};
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (2 * runs[i].contrast < strongest) continue;
      weighted += static_cast<double>(runs[i].contrast) * (first_row + static_cast<int>(i));
      weight += runs[i].contrast;
      ++done.thickness;
    }
    done.position = static_cast<int>(std::lround(weighted / static_cast<double>(weight)));
    return done;
  }
};

}  // namespace

int median(std::vector<int> values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

std::vector<Line> lines_across(int count, int size, int shortest, int background_gap,
                               const std::function<int(int, int)>& contrast) {
  std::vector<Line> lines;
  LineRows rows;
  const auto close_line = [&] {
    if (rows.runs.empty()) return;
    lines.push_back(rows.finished());
    rows.runs.clear();
  };
  for (int position = 0; position < count; ++position) {
    const Run run =
        RunFinder(background_gap).longest(size, [&](int i) { return contrast(position, i); });
    if (run.length < shortest) {
      close_line();
      continue;
    }
    if (rows.runs.empty()) rows.first_row = position;
    rows.runs.push_back(run);
  }
  close_line();
  return lines;
}

}  // namespace trazel
