/*
 * Traces one curve of a bitmap by playing the clicks of a digitizing session to the engine's state
 * and then running its job. read_job_frame settles the frame, the reference texts and the scales;
 * the longer run_trace_job finds the start, sets up the pixel views and traces; the shorter one
 * wraps both with checks and the filling of hidden stretches. Tracing draws markers into the same
 * bitmap it reads, so much of the order here serves to read pixels before they are marked, or to
 * look beneath the marks.
 */
#include "tools/trazel-trace/trace_job.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/digitizing_state.h"
#include "engine/failure.h"
#include "engine/job.h"
#include "engine/log_axes.h"
#include "engine/marker.h"
#include "engine/tolerance.h"
#include "engine/tracer.h"
#include "engine/unmarking_canvas.h"
#include "figure/axes/reference_values.h"
#include "figure/figure.h"
#include "figure/series/stroke_view.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/colour_text.h"
#include "tools/trazel-trace/left_out_canvas.h"

namespace trazel {
namespace {

// `colour` serves only the failure's message; the match is decided by `is_curve` alone.
PixelPoint find_start(PictureCanvas& canvas, const PlotFrame& frame, Color colour,
                      const std::function<bool(Color)>& is_curve) {
  const std::optional<PixelPoint> start = first_curve_pixel(canvas, frame, is_curve);
  if (!start) throw Failure(FailureCode::NoPixelOfColour, {colour_text(colour)});
  return *start;
}

PlotFrame frame_of(PictureCanvas& canvas, const Bitmap& picture, const JobSettings& settings) {
  if (!settings.find_frame) return PlotFrame{settings.upper, settings.lower};
  const std::optional<PlotFrame> found = find_plot_frame(canvas, picture.width, picture.height);
  if (!found) throw Failure(FailureCode::NoPlotFrameFound);
  return *found;
}

// The ticks the axes' lines were fitted through, in blue on the frame's edges.
void mark_kept_ticks(PictureCanvas& canvas, const AxesReading& axes, const PlotFrame& frame) {
  canvas.set_fill_color(make_color(0x1E, 0x64, 0xFF));
  const auto mark = [&](const std::optional<AxisReading>& axis, bool horizontal) {
    if (!axis) return;
    for (const TickReading& tick : axis->ticks) {
      if (!tick.kept) continue;
      // Ticks lie at fractional pixels and a marker needs a whole one: 41.5 goes to 42.
      const int at = static_cast<int>(std::lround(tick.pixel));
      draw_marker(canvas,
                  horizontal ? PixelPoint{at, frame.lower.y} : PixelPoint{frame.upper.x, at});
    }
  };
  mark(axes.horizontal, true);
  mark(axes.vertical, false);
}

// The points' values from the map, and the list of them.
void remap(TraceResult& result, const PointMap& map, char separator) {
  // The list already holds lines with the values mapped during the run, so it is rebuilt together
  // with the points to keep the two in step.
  result.list.clear();
  for (TracedPoint& point : result.points) {
    point.values = map(point.column, point.row);
    result.list.append(point_line(point.values.x, point.values.y, separator));
  }
}

}  // namespace

// Later sources win: the settings' texts and scales first, then those of the axes read, then the
// texts from given ticks, for each axis by itself. The frame has to come first because both the
// axes and the ticks are read against it.
JobFrame read_job_frame(PictureCanvas& canvas, const Bitmap& picture, const JobSettings& settings) {
  JobFrame job;
  job.frame = frame_of(canvas, picture, settings);
  job.found = settings.find_frame;
  job.texts = settings.texts;
  job.scales = settings.scales;
  if (settings.read_axes) {
    job.axes = settings.read_axes(canvas, job.frame);
    job.texts = job.axes->texts;
    job.scales = job.axes->scales;
  }
  const auto take_ticks = [&](const std::optional<AxisLine>& line, int first, int second,
                              std::string& first_text, std::string& span_text) {
    if (!line) return;
    ReferenceTexts values = reference_texts(*line, first, second, settings.separator);
    first_text = std::move(values.first);
    span_text = std::move(values.span);
  };
  const PlotFrame& frame = job.frame;
  take_ticks(settings.x_ticks, frame.upper.x, frame.lower.x, job.texts.x0, job.texts.dx);
  // Rows grow downwards, so the y axis runs from the lower edge to the upper one and y0 belongs to
  // the bottom of the frame.
  take_ticks(settings.y_ticks, frame.lower.y, frame.upper.y, job.texts.y0, job.texts.dy);
  return job;
}

// The maps take whole columns, so a fractional column is worked out between its two neighbours.
// Only x is interpolated; y is the left column's.
MappedPoint job_values_at(const JobFrame& job, const JobSettings& settings, double column,
                          double row) {
  const auto at_column = [&](int whole) {
    if (settings.points) return (*settings.points)(whole, row);
    // A fresh state with just the references is enough for the mapping. They are stored in 16
    // bits, so the frame's coordinates must lie within 0 to 65535.
    DigitizingState state;
    state.ref_x = {static_cast<std::uint16_t>(job.frame.upper.x),
                   static_cast<std::uint16_t>(job.frame.lower.x)};
    state.ref_y = {static_cast<std::uint16_t>(job.frame.upper.y),
                   static_cast<std::uint16_t>(job.frame.lower.y)};
    return map_point_on_axes(whole, row, state, job.texts, settings.separator, job.scales);
  };
  // floor, not a plain cast, keeps the share from 0 up to but not including 1 for negative columns
  // too.
  const int left = static_cast<int>(std::floor(column));
  const MappedPoint values = at_column(left);
  const double share = column - left;
  if (share == 0) return values;
  // Linear between two columns, or on a logarithmic axis linear in the logarithm.
  const MappedPoint next = at_column(left + 1);
  const bool log_x = job.scales.log_x && !settings.points;
  // Halfway between 10 and 1000 a logarithmic axis gives 10 * 100^0.5 = 100, a linear one 505.
  // With a point map the linear form is used whatever the scales say.
  const double x = log_x ? values.x * std::pow(static_cast<double>(next.x) / values.x, share)
                         : values.x + share * (static_cast<double>(next.x) - values.x);
  return MappedPoint{static_cast<float>(x), values.y};
}

TraceResult run_trace_job(Bitmap& picture, const JobSettings& settings) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  // A bad tolerance fails before anything else.
  read_tolerance(settings.tolerance, settings.separator);
  const JobFrame job = read_job_frame(canvas, picture, settings);
  const bool fills = settings.fill_hidden && settings.colour && settings.follow == Follow::Centre;
  std::optional<Bitmap> unmarked;
  // Copied before the trace draws its markers, so that fill_hidden gets the picture without them;
  // the copy is made only when it will be used.
  if (fills) unmarked = picture;
  TraceResult result = run_trace_job(picture, settings, job);
  // Checked only for a start that was searched for, since the search may have landed on the
  // frame's own line; a start the caller gave is accepted. The throw comes before the hidden
  // stretches are filled.
  if (!settings.start && runs_along_frame(result.points, result.frame)) {
    throw Failure(FailureCode::TraceAlongFrame, {colour_text(result.colour)});
  }
  if (fills) settings.fill_hidden(result, *unmarked, job);
  return result;
}

// Takes a frame already read, so it neither looks for the frame again nor reads the axes. It also
// leaves out the frame check and the filling that the shorter overload adds.
TraceResult run_trace_job(Bitmap& picture, const JobSettings& settings, const JobFrame& job) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  // The tolerance the start and the stroke are found with. The text is fixed for the whole
  // run, so the job reads the same value again.
  const double tolerance = read_tolerance(settings.tolerance, settings.separator);
  TraceResult result;
  result.frame = job.frame;
  result.frame_found = job.found;
  result.axes = job.axes;
  const NumberTexts& texts = job.texts;
  const AxisScales& scales = job.scales;
  const bool centre = settings.follow == Follow::Centre;

  // The stroke is measured under the marker just drawn at its point.
  UnmarkingCanvas unmarking(canvas);
  const auto unmarked_pixel = [&unmarking](int x, int y) {
    return unmarking.pixel_before_last_drawing(x, y);
  };
  // White merely fills the place when the centre is not followed: the views and the stroke colour
  // built with it are not read on that path.
  const Color background = centre ? background_colour(canvas, result.frame) : kWhite;
  const auto stroke_colour = [&](Color curve) {
    return StrokeColour(curve, background, tolerance);
  };
  // The stroke colour is captured by value, because the returned function outlives this call.
  const auto curve_test = [&](Color curve) -> std::function<bool(Color)> {
    if (centre)
      return [colour = stroke_colour(curve)](Color pixel) { return colour.is_curve(pixel); };
    return [curve, tolerance](Color pixel) { return colors_match(pixel, curve, tolerance); };
  };

  // The start is looked for before the references' markers change the picture; the centre
  // is looked for in what a lossy copy kept of the stroke.
  LeftOutCanvas outside_left_out(canvas, result.frame, {}, settings.left_out, background);
  const auto start_of = [&](Color curve) {
    if (!centre) return find_start(canvas, result.frame, curve, curve_test(curve));
    StrokeViewCanvas viewed(outside_left_out, stroke_colour(curve), picture.lossy);
    return find_start(viewed, result.frame, curve, curve_test(curve));
  };
  // Without a start the settings must hold a colour, which is dereferenced here unchecked.
  const PixelPoint start = settings.start ? *settings.start : start_of(*settings.colour);
  result.start = start;
  std::unordered_set<long> samples;
  // Also collected before the clicks below draw on the picture. With a start given the set stays
  // empty, and `shown` then leaves out only what the settings name.
  if (centre && settings.colour && !settings.start) {
    StrokeViewCanvas viewed(outside_left_out, stroke_colour(*settings.colour), picture.lossy);
    samples = legend_samples(viewed, result.frame, curve_test(*settings.colour));
  }
  DigitizingState state;
  picture_loaded(state);
  references_requested(state);
  // The order matters: the two references first, then the curve's start.
  for (const PixelPoint click : {result.frame.upper, result.frame.lower, start}) {
    clicked_at(state, canvas, click.x, click.y);
  }
  if (settings.eyedropper) {
    eyedropper_requested(state);
    clicked_at(state, canvas, settings.eyedropper->x, settings.eyedropper->y);
  }
  // Comes after the clicks so that a given colour overrides whatever they or the eyedropper left
  // in the state.
  if (settings.colour) state.curve_color = *settings.colour;
  result.colour = state.curve_color;

  // Built only now that the curve's colour is final; the view, the row measurement and the pixel
  // test below all share it.
  const StrokeColour colour = stroke_colour(state.curve_color);
  JobSteps steps;
  steps.separator = settings.separator;
  // With points given the job's own values are put aside, and its default texts map linearly.
  if (!settings.points) steps.scales = scales;
  const StrokeView view(colour, picture.lossy);
  StrokeViewCanvas viewed(unmarking, colour, picture.lossy);
  LeftOutCanvas shown(viewed, result.frame, std::move(samples), settings.left_out, background);
  if (centre) {
    const auto seen_pixel = [&](int x, int y) { return view.pixel(unmarked_pixel, x, y); };
    // `seen_pixel` is captured by copy since it ends with this block, while run_job calls the step
    // later. The rest is captured by reference and lives until the function returns. The
    // references' rows bound the search for the centre.
    steps.row_of = [&, seen_pixel](PixelPoint point) {
      return stroke_centre(seen_pixel, colour, point.x, point.y, state.ref_y[kUpperRef],
                           state.ref_y[kLowerRef]);
    };
    // The second colour is ignored because `colour` already carries the curve's colour, the
    // background and the tolerance.
    steps.is_curve = [&colour](Color pixel, Color) { return colour.is_curve(pixel); };
  }
  // Without the centre the plain canvas is traced, with the job's default steps for row and
  // colour. The cast gives both branches one type.
  PictureCanvas& traced = centre ? static_cast<PictureCanvas&>(shown) : canvas;
  result.points = run_job(traced, state, JobFields{texts, settings.tolerance}, steps, result.list);
  if (settings.points) remap(result, *settings.points, settings.separator);
  // Drawn last, so the blue marks cannot cover pixels the trace still has to read.
  if (result.axes) mark_kept_ticks(canvas, *result.axes, result.frame);
  return result;
}

}  // namespace trazel
