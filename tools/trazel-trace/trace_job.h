#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/job.h"
#include "engine/log_axes.h"
#include "engine/mapping.h"
#include "engine/pixel_point.h"
#include "engine/plot_frame.h"
#include "engine/point_list.h"
#include "figure/axes/axes_reading.h"
#include "figure/axes/axis_fit.h"
#include "figure/series/pixel_box.h"
#include "platform/bitmap.h"
#include "tools/trazel-trace/point_map.h"

namespace trazel {

struct JobFrame;
struct TraceResult;

// Which row of a stroke a point takes: the window's lowest pixel of the curve's
// colour, or the stroke's centre.
enum class Follow { Edge, Centre };

// What the user would click and type in the window for one job, and what the tool
// can do beyond it.
struct JobSettings {
  PixelPoint upper;
  PixelPoint lower;
  bool find_frame = false;          // instead of the references given
  std::optional<PixelPoint> start;  // absent: the curve's first pixel of `colour`
  std::optional<PixelPoint> eyedropper;
  std::optional<Color> colour;  // the curve's colour, given instead of read at the start
  NumberTexts texts;
  AxisScales scales;
  Follow follow = Follow::Edge;
  std::string tolerance = "5";
  char separator = '.';
  AxesReader read_axes;  // when set, the texts and scales come from the picture's axes
  // Lines through two ticks given by hand, which give their axis's texts at the frame found.
  std::optional<AxisLine> x_ticks;
  std::optional<AxisLine> y_ticks;
  // Points given by hand, whose map gives each point's values in the texts' place.
  std::optional<PointMap> points;
  // Areas the trace never takes, such as a legend's box: they show the plot's background.
  std::vector<PixelBox> left_out;
  // When set, fills in the stretches a trace of one colour's centre leaves hidden, given the
  // picture as it was before the trace's marks.
  std::function<void(TraceResult&, Bitmap& unmarked, const JobFrame&)> fill_hidden;
};

// The frame of a job and the values it maps with: given, or read off the picture.
struct JobFrame {
  PlotFrame frame;
  bool found = false;  // rather than given
  NumberTexts texts;
  AxisScales scales;
  std::optional<AxesReading> axes;  // when read off the picture
};

struct TraceResult {
  PlotFrame frame;
  bool frame_found = false;  // rather than given
  PixelPoint start;
  Color colour = kBlack;
  std::vector<TracedPoint> points;
  PointList list;                   // the window's file of the points
  std::optional<AxesReading> axes;  // when read off the picture
};

// The job's frame and values. Throws Failure "No plot frame found; give --upper and --lower", or
// the axes' reader's.
JobFrame read_job_frame(PictureCanvas& canvas, const Bitmap& picture, const JobSettings& settings);

// A point's values in the job's frame, at any pixel position: the window's mapping at whole
// columns, and between two columns the values between theirs.
MappedPoint job_values_at(const JobFrame& frame, const JobSettings& settings, double column,
                          double row);

// Runs the window's job on the picture: the three clicks after "Referencias", the
// optional eyedropper click, then the trace with its point list. The markers are
// drawn into the picture, and so are the ticks of the axes read, after the trace. Throws Failure
// with the message the window would show, "No plot frame found; give --upper and --lower", or "No
// pixel of colour #RRGGBB in the plot frame" when no start is given and the colour is found
// nowhere, or "The trace of colour #RRGGBB runs along the plot frame, ..." when, with no start
// given, most of the trace lies on the frame's lines.
TraceResult run_trace_job(Bitmap& picture, const JobSettings& settings);

// The same job in a frame and with values already known, a trace along the frame's lines taken
// as it is.
TraceResult run_trace_job(Bitmap& picture, const JobSettings& settings, const JobFrame& frame);

}  // namespace trazel
