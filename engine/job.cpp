#include "engine/job.h"

#include "engine/tolerance.h"

namespace trazel {

std::vector<TracedPoint> run_job(PictureCanvas& canvas, const DigitizingState& state,
                                 JobFields fields, const JobSteps& steps, PointList& list) {
  // The tracer reads the tolerance afresh at every probe, so a change counts from the next.
  // The text is read again only when it has changed: the same text gives the same value.
  double tolerance = read_tolerance(fields.tolerance, steps.separator);
  std::string tolerance_read = fields.tolerance;
  std::vector<TracedPoint> points;
  const PointHandler on_point = [&](PixelPoint point) {
    if (steps.after_point) steps.after_point(fields);
    const double row = steps.row_of ? steps.row_of(point) : point.y;
    const MappedPoint values =
        map_point_on_axes(point.x, row, state, fields.numbers, steps.separator, steps.scales);
    points.push_back(TracedPoint{point.x, row, values});
    list.append(point_line(values.x, values.y, steps.separator));
    if (fields.tolerance != tolerance_read) {
      tolerance = read_tolerance(fields.tolerance, steps.separator);
      tolerance_read = fields.tolerance;
    }
  };
  if (steps.is_curve) {
    trace_curve(canvas, state, on_point, steps.is_curve);
  } else {
    trace_curve(canvas, state, on_point, tolerance);
  }
  return points;
}

}  // namespace trazel
