/*
 * Feeds made-up traces to runs_along_frame and checks that only those following the upper or lower
 * edge for much of their length are reported. Rows may be fractional, and y grows downwards, so
 * 210 is the lower edge.
 */
#include "figure/series/frame_lining.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace trazel {
namespace {

const PlotFrame kFrame{{20, 10}, {320, 210}};

// A point every 5 columns across the frame, on the row the function gives.
std::vector<TracedPoint> trace_of(const std::function<double(int)>& row) {
  std::vector<TracedPoint> points;
  // Columns 25 to 315 give 59 points. In the case that switches at column 150, 25 of them lie near
  // the edge, fewer than half.
  for (int column = 25; column < 320; column += 5)
    points.push_back(TracedPoint{column, row(column), {}});
  return points;
}

TEST(RunsAlongFrame, IsATraceLostForTheFramesLines) {
  const struct {
    const char* what;
    std::function<double(int)> row;
    bool along;
  } cases[] = {
      {"on the lower edge's blurred flank", [](int) { return 208.2; }, true},
      {"along the upper edge", [](int) { return 11.0; }, true},
      {"rising from the corner, then on the lower edge",
       [](int x) { return x < 100 ? 210.0 - x : 209.0; }, true},
      {"across the middle", [](int x) { return 200.0 - x / 2.0; }, false},
      {"on the lower edge for less than half of it", [](int x) { return x < 150 ? 209.0 : 100.0; },
       false},
      {"four pixels off the edge", [](int) { return 206.0; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(runs_along_frame(trace_of(c.row), kFrame), c.along);
  }
  // An empty trace has no points near an edge and must give false.
  EXPECT_FALSE(runs_along_frame({}, kFrame));
}

}  // namespace
}  // namespace trazel
