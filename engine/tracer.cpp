#include "engine/tracer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "engine/marker.h"

namespace trazel {
namespace {

constexpr int kTraceStep = 5;
constexpr int kFirstHalfWindow = 2 * kTraceStep;

// The rows strictly between the two reference rows; the only rows that can hit.
struct Band {
  int top;     // exclusive
  int bottom;  // exclusive

  bool empty() const { return bottom <= top + 1; }
};

Band band_of(const DigitizingState& state) {
  return Band{state.ref_y[kUpperRef], state.ref_y[kLowerRef]};
}

// Once the window reaches every row of the band, widening it can find nothing new.
bool window_covers_band(const Band& band, int last_y, int half_window) {
  return band.empty() ||
         (half_window >= last_y - band.top && half_window >= band.bottom - 1 - last_y);
}

// One pass: probes the column from the bottom of the window upwards and gives the row of
// the first hit. The window spans rows last_y + half_window down to last_y - half_window + 1;
// rows below or above the band are not read, since they cannot hit.
std::optional<int> probe_column(PictureCanvas& canvas, const DigitizingState& state,
                                const CurveColourTest& is_curve, int column, int last_y,
                                int half_window) {
  const int window_top = last_y - half_window;  // exclusive
  for (int y = last_y + half_window; y > window_top; --y) {
    const Band band = band_of(state);
    y = std::min(y, band.bottom - 1);
    if (y <= band.top || y <= window_top) return std::nullopt;
    if (is_curve(canvas.pixel(column, y), state.curve_color)) return y;
  }
  return std::nullopt;
}

}  // namespace

bool colors_match(Color pixel, Color curve_color, double tolerance_percent) {
  if (pixel == curve_color) return true;
  if (!(tolerance_percent > 0.0) || pixel == kNoColor || curve_color == kNoColor) return false;
  const double most = tolerance_percent * 255.0 / 100.0;
  const auto within = [most](int a, int b) { return std::abs(a - b) <= most; };
  return within(red_of(pixel), red_of(curve_color)) &&
         within(green_of(pixel), green_of(curve_color)) &&
         within(blue_of(pixel), blue_of(curve_color));
}

// A column with nothing to find would be retried forever with an ever taller window; once
// the window covers the band, the trace moves on to the next column instead, keeping the
// last point and the window. The window doubles only while it is shorter than the band's
// reach (below 2^16), and a column past 65535 is always the last, so nothing here overflows.
void trace_curve(PictureCanvas& canvas, const DigitizingState& state, const PointHandler& on_point,
                 const double& tolerance_percent) {
  trace_curve(canvas, state, on_point, [&tolerance_percent](Color pixel, Color curve_color) {
    return colors_match(pixel, curve_color, tolerance_percent);
  });
}

void trace_curve(PictureCanvas& canvas, const DigitizingState& state, const PointHandler& on_point,
                 const CurveColourTest& is_curve) {
  PixelPoint last_point{state.start_x, state.start_y};
  int half_window = kFirstHalfWindow;
  int column = last_point.x + kTraceStep;
  for (;;) {
    const std::optional<int> hit_row =
        probe_column(canvas, state, is_curve, column, last_point.y, half_window);
    if (hit_row) {
      const PixelPoint hit{column, *hit_row};
      draw_marker(canvas, hit);
      on_point(hit);
      last_point = hit;
    }
    if (column + kTraceStep >= state.ref_x[kLowerRef]) return;
    if (hit_row || window_covers_band(band_of(state), last_point.y, half_window)) {
      column += kTraceStep;
    } else {
      half_window *= 2;
    }
  }
}

}  // namespace trazel
