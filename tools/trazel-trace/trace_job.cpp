#include "tools/trazel-trace/trace_job.h"

#include "engine/digitizing_state.h"
#include "engine/failure.h"
#include "engine/number_reader.h"
#include "engine/tracer.h"
#include "platform/bitmap_canvas.h"

namespace trazel {
namespace {

// The tolerance text is read like the number fields.
double read_tolerance(const std::string& text, char separator) {
  const long double percent = read_number(text, separator);
  if (percent < 0 || percent > 100) {
    throw Failure("La tolerancia debe estar entre 0 y 100");
  }
  return static_cast<double>(percent);
}

}  // namespace

PointList run_trace_job(Bitmap& picture, const JobSettings& settings) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  DigitizingState state;
  picture_loaded(state);
  references_requested(state);
  for (const PixelPoint click : {settings.upper, settings.lower, settings.start}) {
    clicked_at(state, canvas, click.x, click.y);
  }
  if (settings.eyedropper) {
    eyedropper_requested(state);
    clicked_at(state, canvas, settings.eyedropper->x, settings.eyedropper->y);
  }

  // The window reads its tolerance field again after every point; here the text is
  // fixed for the whole run, so reading it once gives the same values and failures.
  const double tolerance = read_tolerance(settings.tolerance, settings.separator);
  PointList list;
  trace_curve(
      canvas, state,
      [&](PixelPoint point) {
        const MappedPoint values = map_point(point, state, settings.texts, settings.separator);
        list.append(point_line(values.x, values.y, settings.separator));
      },
      tolerance);
  return list;
}

}  // namespace trazel
