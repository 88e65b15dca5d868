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
  bool after_background = false;  // a background gap lies between it and the one before

  int length() const { return last - first + 1; }
  bool takes(int contrast_at_pixel) const {
    return same_grey(contrast / pixels, contrast_at_pixel);
  }
};

// The length half of the pixels lie in pieces at least as long as.
int typical_length(std::vector<int> lengths) {
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  long total = 0;
  for (const int length : lengths) total += length;
  long counted = 0;
  for (const int length : lengths) {
    counted += length;
    if (2 * counted >= total) return length;
  }
  return lengths.back();
}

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

// How much some segments stand out, on average over their pixels.
int mean_grey(std::vector<Segment>::const_iterator from, std::vector<Segment>::const_iterator to) {
  long contrast = 0;
  long pixels = 0;
  for (auto segment = from; segment != to; ++segment) {
    contrast += segment->contrast;
    pixels += segment->pixels;
  }
  return static_cast<int>(contrast / pixels);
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
        segments_.push_back(Segment{i, i, 0, 0, background > 0});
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
  // A run ends with pieces of its line. Beyond an end may lie, across a background gap, a
  // tick label's glyphs or a tick mark: pieces no longer than a few gaps that are less
  // than half as long as the run's typical piece (a dash of a dashed line is not) or of
  // another grey than most of the run's pixels; or, with no gap, a tick mark drawn on
  // from the line: short too, and of another grey.
  void finish_run() {
    if (segments_.empty()) return;
    using Piece = std::vector<Segment>::iterator;
    // The segments between background gaps: a dash, a glyph's bar, a line with its tick.
    std::vector<std::pair<Piece, Piece>> blobs;
    for (Piece segment = segments_.begin(); segment != segments_.end(); ++segment) {
      if (blobs.empty() || segment->after_background) blobs.emplace_back(segment, segment);
      blobs.back().second = segment;
    }
    std::vector<int> lengths;
    lengths.reserve(blobs.size());
    for (const auto& [from, to] : blobs) lengths.push_back(to->last - from->first + 1);
    const int typical = typical_length(lengths);
    const int grey = mean_grey(segments_.begin(), segments_.end());
    const auto is_short = [&](int length) { return length <= kPieceGaps * background_gap_; };
    const auto foreign_blob = [&](const std::pair<Piece, Piece>& blob) {
      const int length = blob.second->last - blob.first->first + 1;
      return is_short(length) &&
             (2 * length < typical || !same_grey(mean_grey(blob.first, blob.second + 1), grey));
    };
    const auto tick = [&](const Segment& end) {
      return is_short(end.length()) && !same_grey(end.contrast / end.pixels, grey);
    };
    auto first_blob = blobs.begin();
    auto last_blob = blobs.end() - 1;
    while (first_blob < last_blob && foreign_blob(*first_blob)) ++first_blob;
    while (last_blob > first_blob && foreign_blob(*last_blob)) --last_blob;
    Piece first = first_blob->first;
    Piece last = last_blob->second;
    while (first < last && !(first + 1)->after_background && tick(*first)) ++first;
    while (last > first && !last->after_background && tick(*last)) --last;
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
    const Run& strongest_run =
        *std::max_element(runs.begin(), runs.end(),
                          [](const Run& a, const Run& b) { return a.contrast < b.contrast; });
    Line done{0,
              weighted_median(firsts),
              weighted_median(lasts),
              0,
              static_cast<int>(runs.size()),
              static_cast<int>(strongest_run.contrast / strongest_run.length)};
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

bool same_grey(long a, long b) {
  return std::max(a, b) <= 2 * std::min(a, b) || std::abs(a - b) <= kLevelStep;
}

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
