#include "figure/series/stroke_centre.h"

#include <cmath>
#include <cstdlib>

namespace trazel {
namespace {

// The rows of a stroke's run, each weighted by its coverage.
struct Run {
  double weight = 0;
  double weighted_rows = 0;
  int length = 0;

  void add(int y, double coverage) {
    weight += coverage;
    weighted_rows += coverage * y;
    ++length;
  }
};

}  // namespace

double stroke_centre(const std::function<Color(int x, int y)>& pixel_at, const StrokeColour& colour,
                     int column, int row, int top, int bottom) {
  const auto coverage_at = [&](int y) { return colour.coverage(pixel_at(column, y)); };
  // An anti-aliased edge fades away from the stroke's core: a run of faint pixels of one
  // coverage is no edge but something else as faint, such as a grid line's faint edge along
  // the column.
  const auto edge_goes_on = [&colour](double coverage, double before) {
    return coverage >= StrokeColour::kLeastCurve ||
           std::abs(coverage - before) > colour.coverage_step();
  };
  const auto other_ink_at = [&](int y) {
    const Color pixel = pixel_at(column, y);
    return pixel != kNoColor && colour.coverage(pixel) == 0 && !colour.is_background(pixel);
  };
  Run run;
  const double own = coverage_at(row);
  run.add(row, own);
  // Follows the run one way to `end`, excluded. A grid line, a tick or another curve drawn
  // over the stroke hides a few of its rows: where pixels of other ink, no more of them than
  // the run has rows so far, lie between the stroke's pixels, the stroke goes on under them
  // with the coverage of its pixels on either side.
  const auto follow = [&](int step, int end) {
    double last = own;
    for (int y = row + step; y != end;) {
      const double coverage = coverage_at(y);
      if (coverage > 0) {
        if (!edge_goes_on(coverage, last)) return;
        run.add(y, coverage);
        last = coverage;
        y += step;
        continue;
      }
      int beyond = y;
      while (beyond != end && std::abs(beyond - y) <= run.length && other_ink_at(beyond)) {
        beyond += step;
      }
      if (beyond == y || beyond == end || std::abs(beyond - y) > run.length) return;
      const double after = coverage_at(beyond);
      if (after == 0) return;
      for (; y != beyond; y += step) run.add(y, (last + after) / 2);
    }
  };
  follow(-1, top);
  follow(+1, bottom);
  if (run.weight == 0) return row;
  return std::round(run.weighted_rows / run.weight * 10) / 10;
}

}  // namespace trazel
