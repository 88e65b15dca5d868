#include "tools/trazel-trace/trace_job.h"

#include <cmath>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/digitizing_state.h"
#include "engine/failure.h"
#include "engine/job.h"
#include "engine/marker.h"
#include "engine/tolerance.h"
#include "engine/tracer.h"
#include "engine/unmarking_canvas.h"
#include "figure/axes/reference_values.h"
#include "figure/figure.h"
#include "figure/series/stroke_view.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/colour_text.h"

namespace trazel {
namespace {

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
  result.list.clear();
  for (TracedPoint& point : result.points) {
    point.values = map(point.column, point.row);
    result.list.append(point_line(point.values.x, point.values.y, separator));
  }
}

// The picture with the legend's samples of the curve shown as the background, so that the
// trace cannot leave the curve for one.
class SamplesHiddenCanvas : public PictureCanvas {
 public:
  SamplesHiddenCanvas(PictureCanvas& canvas, const PlotFrame& frame,
                      std::unordered_set<long> samples, Color background)
      : canvas_(canvas),
        width_(frame.lower.x + 1),
        samples_(std::move(samples)),
        background_(background) {}

  Color pixel(int x, int y) override {
    if (x >= 0 && x < width_ && samples_.contains(static_cast<long>(y) * width_ + x)) {
      return background_;
    }
    return canvas_.pixel(x, y);
  }
  void set_fill_color(Color color) override { canvas_.set_fill_color(color); }
  void draw_ellipse(int left, int top, int right, int bottom) override {
    canvas_.draw_ellipse(left, top, right, bottom);
  }

 private:
  PictureCanvas& canvas_;
  long width_;
  std::unordered_set<long> samples_;
  Color background_;
};

}  // namespace

TraceResult run_trace_job(Bitmap& picture, const JobSettings& settings) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  // The tolerance the start and the stroke are found with; a bad text fails before anything
  // else. The text is fixed for the whole run, so the job reads the same value again.
  const double tolerance = read_tolerance(settings.tolerance, settings.separator);
  TraceResult result;
  result.frame = frame_of(canvas, picture, settings);
  result.frame_found = settings.find_frame;
  NumberTexts texts = settings.texts;
  AxisScales scales = settings.scales;
  if (settings.read_axes) {
    result.axes = settings.read_axes(canvas, result.frame);
    texts = result.axes->texts;
    scales = result.axes->scales;
  }
  const auto take_ticks = [&](const std::optional<AxisLine>& line, int first, int second,
                              std::string& first_text, std::string& span_text) {
    if (!line) return;
    ReferenceTexts values = reference_texts(*line, first, second, settings.separator);
    first_text = std::move(values.first);
    span_text = std::move(values.span);
  };
  const PlotFrame& frame = result.frame;
  take_ticks(settings.x_ticks, frame.upper.x, frame.lower.x, texts.x0, texts.dx);
  take_ticks(settings.y_ticks, frame.lower.y, frame.upper.y, texts.y0, texts.dy);
  const bool centre = settings.follow == Follow::Centre;

  // The stroke is measured under the marker just drawn at its point.
  UnmarkingCanvas unmarking(canvas);
  const auto unmarked_pixel = [&unmarking](int x, int y) {
    return unmarking.pixel_before_last_drawing(x, y);
  };
  const Color background = centre ? background_colour(canvas, result.frame) : kWhite;
  const auto stroke_colour = [&](Color curve) {
    return StrokeColour(curve, background, tolerance);
  };
  const auto curve_test = [&](Color curve) -> std::function<bool(Color)> {
    if (centre)
      return [colour = stroke_colour(curve)](Color pixel) { return colour.is_curve(pixel); };
    return [curve, tolerance](Color pixel) { return colors_match(pixel, curve, tolerance); };
  };

  // The start is looked for before the references' markers change the picture; the centre
  // is looked for in what a lossy copy kept of the stroke.
  const auto start_of = [&](Color curve) {
    if (!centre) return find_start(canvas, result.frame, curve, curve_test(curve));
    StrokeViewCanvas viewed(canvas, stroke_colour(curve));
    return find_start(viewed, result.frame, curve, curve_test(curve));
  };
  const PixelPoint start = settings.start ? *settings.start : start_of(*settings.colour);
  result.start = start;
  std::unordered_set<long> samples;
  if (centre && settings.colour && !settings.start) {
    StrokeViewCanvas viewed(canvas, stroke_colour(*settings.colour));
    samples = legend_samples(viewed, result.frame, curve_test(*settings.colour));
  }
  DigitizingState state;
  picture_loaded(state);
  references_requested(state);
  for (const PixelPoint click : {result.frame.upper, result.frame.lower, start}) {
    clicked_at(state, canvas, click.x, click.y);
  }
  if (settings.eyedropper) {
    eyedropper_requested(state);
    clicked_at(state, canvas, settings.eyedropper->x, settings.eyedropper->y);
  }
  if (settings.colour) state.curve_color = *settings.colour;
  result.colour = state.curve_color;

  const StrokeColour colour = stroke_colour(state.curve_color);
  JobSteps steps;
  steps.separator = settings.separator;
  // With points given the job's own values are put aside, and its default texts map linearly.
  if (!settings.points) steps.scales = scales;
  const StrokeView view(colour);
  StrokeViewCanvas viewed(unmarking, colour);
  SamplesHiddenCanvas shown(viewed, result.frame, std::move(samples), background);
  if (centre) {
    const auto seen_pixel = [&](int x, int y) { return view.pixel(unmarked_pixel, x, y); };
    steps.row_of = [&, seen_pixel](PixelPoint point) {
      return stroke_centre(seen_pixel, colour, point.x, point.y, state.ref_y[kUpperRef],
                           state.ref_y[kLowerRef]);
    };
    steps.is_curve = [&colour](Color pixel, Color) { return colour.is_curve(pixel); };
  }
  PictureCanvas& traced = centre ? static_cast<PictureCanvas&>(shown) : canvas;
  result.points = run_job(traced, state, JobFields{texts, settings.tolerance}, steps, result.list);
  if (settings.points) remap(result, *settings.points, settings.separator);
  if (result.axes) mark_kept_ticks(canvas, *result.axes, result.frame);
  return result;
}

}  // namespace trazel
