#pragma once

#include <functional>
#include <span>
#include <string>

#include "bench/bmp_files.h"
#include "engine/color.h"
#include "engine/digitizing_state.h"
#include "engine/memory_canvas.h"
#include "engine/pixel_point.h"

namespace trazel::bench {

inline constexpr Color kCurveColor = make_color(0, 64, 192);

// A chart on white: a sine curve three rows thick, present in the columns that has_curve
// allows, and the picks a user would make on it. The trace starts on the curve at the
// upper reference's column and runs to the lower reference's.
struct Chart {
  std::string name;
  int width = 20000;
  int height = 1000;
  int upper_y = 50;
  int lower_y = 950;
  int first_x = 10;
  int last_x = 19990;
  std::function<bool(int x)> has_curve;

  int curve_row(int x) const;
  Color color_at(int x, int y) const;

  PixelPoint upper() const { return {first_x, upper_y}; }
  PixelPoint lower() const { return {last_x, lower_y}; }
  PixelPoint start() const { return {first_x, curve_row(first_x)}; }

  // How many columns a trace over this chart probes.
  int columns_traced() const;
};

// About 4000 points across the whole width.
Chart continuous_chart();
// The same curve in stretches of 2000 columns with gaps of 2000 between them.
Chart gapped_chart();
// The curve stops at the start point, so no column finds anything in the 899-row band.
Chart blank_chart();
// The references on adjacent rows, so the band holds no row at all.
Chart empty_band_chart();

void paint_chart(const Chart& chart, MemoryCanvas& canvas);

// Paints the chart's own pixels back over the markers drawn at these points.
void erase_markers(const Chart& chart, MemoryCanvas& canvas, std::span<const PixelPoint> points);

PixelRowPainter chart_rows(const Chart& chart);

// The state after "Referencias" and the three clicks on the canvas, through the engine's
// operations, as the window makes them.
DigitizingState pick_chart(const Chart& chart, PictureCanvas& canvas);

}  // namespace trazel::bench
