#include "tools/trazel-trace/trace_job.h"

#include "engine/digitizing_state.h"
#include "engine/tolerance.h"
#include "engine/tracer.h"
#include "platform/bitmap_canvas.h"

namespace trazel {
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
