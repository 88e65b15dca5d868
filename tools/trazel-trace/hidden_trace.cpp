/*
 * Fills the gaps in one colour's finished trace. The trace's points become series points, and a
 * check on these alone decides whether the picture is searched at all. If it is, covers_of gathers
 * the boxes and the other strokes that may hide the line, and with_hidden_stretches adds points
 * behind them. The result's points and its text list are rebuilt together, and only when points
 * were added.
 */
#include "tools/trazel-trace/hidden_trace.h"

#include <utility>
#include <vector>

#include "engine/tolerance.h"
#include "figure/plot_area/background_colour.h"
#include "figure/series/series_colours.h"
#include "figure/series/stroke_colour.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/hidden_stretches.h"

namespace trazel {
namespace {

// The legend's box, its frame line and blends beyond the box found, and the strokes of the
// series other than the one traced.
Covers covers_of(PictureCanvas& canvas, const Bitmap& picture, const JobSettings& settings,
                 const PlotFrame& frame, const StrokeColour& traced, double tolerance,
                 const LegendReader& read_legend) {
  const Color background = traced.background();
  Covers covers;
  covers.boxes = settings.left_out;
  const std::optional<Legend> legend =
      read_legend(canvas, picture.width, picture.height, frame, background);
  if (legend) {
    constexpr int kFrameLine = 2;
    const PixelBox& box = legend->box;
    // A box from 100 to 180 across becomes 98 to 182.
    covers.boxes.push_back(PixelBox{box.left - kFrameLine, box.top - kFrameLine,
                                    box.right + kFrameLine, box.bottom + kFrameLine});
  }
  // The legend's box must be in the list by now, since the search for series colours is handed
  // that list.
  for (const SeriesColour& series : series_colours(canvas, frame, background, covers.boxes)) {
    // A colour that the traced stroke counts as its own is skipped, or the line would be listed as
    // its own cover.
    if (!traced.is_curve(series.colour))
      covers.others.emplace_back(series.colour, background, tolerance);
  }
  return covers;
}

}  // namespace

void fill_hidden_stretches(TraceResult& result, Bitmap& unmarked, const JobSettings& settings,
                           const JobFrame& job, const LegendReader& read_legend) {
  std::vector<SeriesPoint> points;
  points.reserve(result.points.size());
  for (const TracedPoint& point : result.points) {
    points.push_back(SeriesPoint{static_cast<double>(point.column), point.row, point.values});
  }
  if (!may_hide_stretches(points, job.frame)) return;
  BitmapCanvas canvas(unmarked.pixels.data(), unmarked.width, unmarked.height, unmarked.width);
  const double tolerance = read_tolerance(settings.tolerance, settings.separator);
  const StrokeColour traced(result.colour, background_colour(canvas, job.frame), tolerance);
  const Covers covers =
      covers_of(canvas, unmarked, settings, job.frame, traced, tolerance, read_legend);
  const auto values_at = [&](double column, double row) {
    return job_values_at(job, settings, column, row);
  };
  const std::vector<SeriesPoint> filled =
      with_hidden_stretches(canvas, unmarked.lossy, traced, covers, job.frame, points, values_at);
  // Filling only adds points, so an equal count means none was filled and the result stays as it
  // was.
  if (filled.size() == points.size()) return;
  result.points.clear();
  result.list.clear();
  for (const SeriesPoint& point : filled) {
    result.points.push_back(
        TracedPoint{static_cast<int>(point.column), point.row, point.values, point.bridged});
    result.list.append(point_line(point.values.x, point.values.y, settings.separator));
  }
}

}  // namespace trazel
