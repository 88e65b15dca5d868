#include "tools/trazel-trace/trace_job.h"

#include "engine/digitizing_state.h"
#include "engine/failure.h"
#include "engine/first_curve_pixel.h"
#include "engine/tolerance.h"
#include "engine/tracer.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/colour_text.h"

namespace trazel {
namespace {

PixelPoint find_start(PictureCanvas& canvas, const PlotFrame& frame, Color colour,
                      double tolerance) {
  const std::optional<PixelPoint> start = first_curve_pixel(
      canvas, frame, [&](Color pixel) { return colors_match(pixel, colour, tolerance); });
  if (!start) throw Failure("No pixel of colour " + colour_text(colour) + " in the plot frame");
  return *start;
}

}  // namespace

TraceResult run_trace_job(Bitmap& picture, const JobSettings& settings) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  // The window reads its tolerance field again after every point; here the text is
  // fixed for the whole run, so reading it once gives the same values and failures.
  const double tolerance = read_tolerance(settings.tolerance, settings.separator);
  TraceResult result;
  result.frame = PlotFrame{settings.upper, settings.lower};
  // The start is looked for before the references' markers change the picture.
  const PixelPoint start = settings.start
                               ? *settings.start
                               : find_start(canvas, result.frame, *settings.colour, tolerance);
  DigitizingState state;
  picture_loaded(state);
  references_requested(state);
  for (const PixelPoint click : {settings.upper, settings.lower, start}) {
    clicked_at(state, canvas, click.x, click.y);
  }
  if (settings.eyedropper) {
    eyedropper_requested(state);
    clicked_at(state, canvas, settings.eyedropper->x, settings.eyedropper->y);
  }
  if (settings.colour) state.curve_color = *settings.colour;
  result.colour = state.curve_color;

  trace_curve(
      canvas, state,
      [&](PixelPoint point) {
        const MappedPoint values = map_point_on_axes(point.x, point.y, state, settings.texts,
                                                     settings.separator, settings.scales);
        result.points.push_back(TracedPoint{point.x, static_cast<double>(point.y), values});
        result.list.append(point_line(values.x, values.y, settings.separator));
      },
      tolerance);
  return result;
}

}  // namespace trazel
