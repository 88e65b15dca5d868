#include <gtest/gtest.h>

#include "engine/memory_canvas.h"
#include "figure/series/first_curve_pixel.h"

namespace trazel {
namespace {

const PlotFrame kFrame{{0, 0}, {300, 200}};
constexpr Color kRed = make_color(0xC0, 0x39, 0x2B);
constexpr Color kBlue = make_color(0x1F, 0x77, 0xB4);

void block(MemoryCanvas& canvas, int left, int top, int width, int height, Color colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) canvas.set_pixel(x, y, colour);
  }
}

// The curve: a red line from (60, 150) rising to the right.
void curve(MemoryCanvas& canvas) {
  for (int x = 60; x < 290; ++x) block(canvas, x, 150 - (x - 60) / 4, 1, 2, kRed);
}

TEST(CurveStart, LeavesOutALegendsSampleBeforeTheCurve) {
  const struct {
    const char* what;
    Color after_sample;  // what follows the red sample at (10..33, 20)
    bool text;           // drawn as glyphs after a gap, or as a stroke that goes on
    PixelPoint start;
  } cases[] = {
      {"a legend: the sample, then its name in black", kBlack, true, {60, 151}},
      {"a legend with its name in grey", make_color(0x55, 0x55, 0x55), true, {60, 151}},
      {"a short stroke followed by another curve", kBlue, false, {10, 21}},
      {"a short stroke with nothing after it", kWhite, false, {10, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(301, 201);
    block(canvas, 10, 20, 24, 2, kRed);
    if (c.text) {
      for (int i = 0; i < 4; ++i) block(canvas, 38 + 7 * i, 16, 5, 9, c.after_sample);
    } else if (c.after_sample != kWhite) {
      block(canvas, 36, 21, 60, 2, c.after_sample);
    }
    curve(canvas);
    const auto red = [](Color pixel) { return pixel == kRed; };
    EXPECT_EQ(first_curve_pixel(canvas, kFrame, red), std::optional<PixelPoint>(c.start));
  }
}

TEST(CurveStart, IsTheCurveItselfWhenItIsTheLeftmost) {
  MemoryCanvas canvas(301, 201);
  curve(canvas);
  // A legend right of the curve's start does not move it.
  block(canvas, 200, 20, 24, 2, kRed);
  for (int i = 0; i < 4; ++i) block(canvas, 228 + 7 * i, 16, 5, 9, kBlack);
  const auto red = [](Color pixel) { return pixel == kRed; };
  EXPECT_EQ(first_curve_pixel(canvas, kFrame, red), std::optional<PixelPoint>(PixelPoint{60, 151}));
}

}  // namespace
}  // namespace trazel
