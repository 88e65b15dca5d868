#include "figure/series/sample_style.h"

#include <algorithm>

namespace trazel {
namespace {

// A solid sample's ink reaches as far as the longest sample's, but for a column at an end; a
// broken one's stops short of this share of it, or has a gap this wide.
constexpr int kEndSlack = 1;
constexpr double kShortReach = 0.75;
constexpr int kLeastGap = 2;
// The sample's core: its pixels' anti-aliased rim would close a narrow gap.
constexpr double kCore = 0.5;

// Where a sample's ink runs along its row: its first and last column and its widest gap.
struct Run {
  int first = -1;
  int last = -1;
  int widest_gap = 0;

  int length() const { return last - first + 1; }
};

Run run_of(PictureCanvas& canvas, const PixelBox& swatch, int left, int right,
           const StrokeColour& colour) {
  const auto inked = [&](int x, int y) { return colour.coverage(canvas.pixel(x, y)) >= kCore; };
  // The sample's line runs along the row that holds the most of its ink.
  int row = swatch.top;
  int most = -1;
  for (int y = swatch.top; y <= swatch.bottom; ++y) {
    int count = 0;
    for (int x = left; x <= right; ++x) count += inked(x, y) ? 1 : 0;
    if (count > most) {
      most = count;
      row = y;
    }
  }
  Run run;
  int gap = 0;
  for (int x = left; x <= right; ++x) {
    if (!(inked(x, row - 1) || inked(x, row) || inked(x, row + 1))) {
      ++gap;
      continue;
    }
    if (run.first < 0) run.first = x;
    run.widest_gap = std::max(run.widest_gap, x == run.first ? 0 : gap);
    run.last = x;
    gap = 0;
  }
  return run;
}

std::optional<LineStyle> style_of(const Run& run, int longest) {
  if (run.first < 0) return std::nullopt;
  if (run.widest_gap >= kLeastGap || run.length() < kShortReach * longest) {
    return LineStyle::Broken;
  }
  if (run.widest_gap == 0 && run.length() + kEndSlack >= longest) return LineStyle::Solid;
  return std::nullopt;
}

}  // namespace

std::vector<std::optional<LineStyle>> sample_styles(PictureCanvas& canvas,
                                                    const std::vector<PixelBox>& swatches,
                                                    const StrokeColour& colour) {
  if (swatches.empty()) return {};
  int left = swatches.front().left;
  int right = swatches.front().right;
  for (const PixelBox& s : swatches) {
    left = std::min(left, s.left);
    right = std::max(right, s.right);
  }
  std::vector<Run> runs;
  runs.reserve(swatches.size());
  int longest = 0;
  for (const PixelBox& s : swatches) {
    runs.push_back(run_of(canvas, s, left, right, colour));
    if (runs.back().first >= 0) longest = std::max(longest, runs.back().length());
  }
  std::vector<std::optional<LineStyle>> styles;
  styles.reserve(runs.size());
  for (const Run& run : runs) styles.push_back(style_of(run, longest));
  return styles;
}

std::optional<std::vector<std::size_t>> lines_of_samples(
    const std::vector<LineStyle>& lines, const std::vector<std::optional<LineStyle>>& samples) {
  if (lines.size() != samples.size()) return std::nullopt;
  std::vector<std::size_t> chosen;
  chosen.reserve(samples.size());
  for (const std::optional<LineStyle>& sample : samples) {
    if (!sample) return std::nullopt;
    const auto same = [&](LineStyle s) { return s == *sample; };
    if (std::count_if(lines.begin(), lines.end(), same) != 1 ||
        std::count(samples.begin(), samples.end(), sample) != 1) {
      return std::nullopt;
    }
    chosen.push_back(
        static_cast<std::size_t>(std::find_if(lines.begin(), lines.end(), same) - lines.begin()));
  }
  return chosen;
}

}  // namespace trazel
