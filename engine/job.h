#pragma once

// The digitizing job once the picture is picked, for the window's "Procesar", trazel-trace,
// the benchmarks and the tests alike:
//
//   picture in a canvas, picks in the digitizing state
//     -> tracer: the next point of the curve, its marker drawn       (engine/tracer)
//     -> after_point: the window runs its events, re-reads its fields
//     -> the point's row: its pixel's, or its stroke's centre        (figure/series/stroke_centre)
//     -> mapping: the point's data values                            (engine/mapping, log_axes)
//     -> its line "x<TAB>y" appended to the point list                (engine/point_list)
//
// Loading the picture before and saving the list after are the caller's.

#include <functional>
#include <string>
#include <vector>

#include "engine/digitizing_state.h"
#include "engine/log_axes.h"
#include "engine/mapping.h"
#include "engine/picture_canvas.h"
#include "engine/pixel_point.h"
#include "engine/point_list.h"
#include "engine/tracer.h"

namespace trazel {

// The texts of the fields the job reads: the four numbers and the tolerance in percent.
struct JobFields {
  NumberTexts numbers;
  std::string tolerance = "0";
};

struct JobSteps {
  char separator = '.';
  AxisScales scales;
  // Called after each point's marker is drawn, before the point is mapped; it may change
  // the fields, which count from this point on. A throw ends the job.
  std::function<void(JobFields&)> after_point;
  // The row a point takes; absent, its pixel's own.
  std::function<double(PixelPoint)> row_of;
  // Which pixels are the curve's; absent, the curve colour within the tolerance.
  CurveColourTest is_curve;
};

struct TracedPoint {
  int column = 0;
  double row = 0;  // whole unless the steps give another row
  MappedPoint values;
  bool bridged = false;  // filled in across a stretch something drawn over the curve hides
};

// Traces the curve from the picked state and appends each point's line to `list` as soon as
// it is mapped, so that after a failure the list holds the points before it. The tolerance is
// read before the trace and, when its text has changed, again after each point's line. Returns
// the points in order.
// Throws Failure with the message of the text read or the mapping that fails.
std::vector<TracedPoint> run_job(PictureCanvas& canvas, const DigitizingState& state,
                                 JobFields fields, const JobSteps& steps, PointList& list);

}  // namespace trazel
