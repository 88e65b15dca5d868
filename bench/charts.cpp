/*
 * Computes charts from a formula instead of stored pictures. color_at defines each pixel;
 * chart_rows hands it to the bitmap writer and erase_markers restores a canvas from it, while
 * paint_chart draws only the curve and leaves the background as it finds it.
 */
#include "bench/charts.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "platform/bitmap_canvas.h"

namespace trazel::bench {
namespace {

constexpr int kTraceStep = 5;
constexpr int kCurvePeriod = 5000;

}  // namespace

// At a height of 1000 the curve swings 300 rows around row 500: column 1250, a quarter period,
// gives row 800, in the lower half because rows count downwards.
int Chart::curve_row(int x) const {
  const double phase = 2 * std::numbers::pi * x / kCurvePeriod;
  return height / 2 + static_cast<int>(std::lround(0.3 * height * std::sin(phase)));
}

Color Chart::color_at(int x, int y) const {
  return has_curve(x) && std::abs(y - curve_row(x)) <= 1 ? kCurveColor : kWhite;
}

// Counts the start column, then every fifth one that is more than a step short of last_x: for 10
// to 19990 these are 15 to 19980, so 1 + 3994 = 3995.
int Chart::columns_traced() const {
  int columns = 1;
  for (int column = first_x + kTraceStep; column + kTraceStep < last_x; column += kTraceStep) {
    ++columns;
  }
  return columns;
}

Chart continuous_chart() {
  return Chart{.name = "continuous", .has_curve = [](int) { return true; }};
}

Chart gapped_chart() {
  return Chart{.name = "gapped", .has_curve = [](int x) { return x / 2000 % 2 == 0; }};
}

Chart blank_chart() {
  Chart chart;
  chart.name = "blank";
  // Takes a copy of first_x, because the local chart is gone by the time the function is called.
  chart.has_curve = [first_x = chart.first_x](int x) { return x <= first_x; };
  return chart;
}

Chart empty_band_chart() {
  return Chart{
      .name = "empty_band", .upper_y = 500, .lower_y = 501, .has_curve = [](int) { return true; }};
}

void paint_chart(const Chart& chart, MemoryCanvas& canvas) {
  for (int x = 0; x < chart.width; ++x) {
    if (!chart.has_curve(x)) continue;
    const int row = chart.curve_row(x);
    for (int y = row - 1; y <= row + 1; ++y) canvas.set_pixel(x, y, kCurveColor);
  }
}

void erase_markers(const Chart& chart, MemoryCanvas& canvas, std::span<const PixelPoint> points) {
  for (const PixelPoint point : points) {
    for (int y = point.y - 3; y < point.y + 3; ++y) {
      for (int x = point.x - 3; x < point.x + 3; ++x) canvas.set_pixel(x, y, chart.color_at(x, y));
    }
  }
}

PixelRowPainter chart_rows(const Chart& chart) {
  // Holds its own copy of the chart, so the painter may outlive the argument.
  return [chart](int y, std::span<std::uint32_t> row) {
    for (std::size_t x = 0; x < row.size(); ++x) {
      row[x] = rgb32_from_color(chart.color_at(static_cast<int>(x), y));
    }
  };
}

DigitizingState pick_chart(const Chart& chart, PictureCanvas& canvas) {
  DigitizingState state;
  window_created(state);
  picture_loaded(state);
  references_requested(state);
  for (const PixelPoint click : {chart.upper(), chart.lower(), chart.start()}) {
    clicked_at(state, canvas, click.x, click.y);
  }
  return state;
}

}  // namespace trazel::bench
