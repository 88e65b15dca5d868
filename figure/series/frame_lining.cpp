/*
 * Counts the traced points close to any of the frame's four edges and reports whether they
 * outnumber the rest.
 */
#include "figure/series/frame_lining.h"

#include <algorithm>
#include <cmath>

namespace trazel {
namespace {

// How far from a line a blurred line's grey flank still reaches.
constexpr double kEdgeBand = 3;

bool on_an_edge(const TracedPoint& point, const PlotFrame& frame) {
  // Both sides of the line count, and a distance of exactly 3 passes.
  const auto near = [](double at, int line) { return std::abs(at - line) <= kEdgeBand; };
  return near(point.row, frame.upper.y) || near(point.row, frame.lower.y) ||
         near(point.column, frame.upper.x) || near(point.column, frame.lower.x);
}

}  // namespace

bool runs_along_frame(const std::vector<TracedPoint>& points, const PlotFrame& frame) {
  const auto along = std::count_if(points.begin(), points.end(), [&](const TracedPoint& point) {
    return on_an_edge(point, frame);
  });
  // Doubling avoids a rounded half: 5 of 10 fails, 6 passes; no points gives false.
  return 2 * static_cast<std::size_t>(along) > points.size();
}

}  // namespace trazel
