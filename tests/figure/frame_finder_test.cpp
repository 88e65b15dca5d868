/*
 * Paints small synthetic charts pixel by pixel and checks the plot frame, the first curve pixel
 * and the background colour read back from them. Two line-drawing helpers do the painting, and
 * later strokes overwrite earlier ones, so the order of calls decides which colour remains at a
 * crossing. The full boxed chart serves the tests of all three functions, while the other frame
 * tests draw only the lines they need. Each canvas is built afresh, so a test may repaint its own
 * without affecting another.
 */
#include "figure/plot_area/frame_finder.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/memory_canvas.h"
#include "figure/plot_area/background_colour.h"
#include "figure/series/first_curve_pixel.h"

namespace trazel {
namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 150;
// Equal channels make this a pure grey, which also passes as an axis line below; the green's
// unequal channels are what rule it out there.
constexpr Color kGrid = make_color(0xB0, 0xB0, 0xB0);
constexpr Color kDarkGreen = make_color(0x2E, 0x8B, 0x57);

// Both ends are included, so 30 to 180 paints 151 pixels; nothing is drawn if from exceeds to.
void horizontal(MemoryCanvas& canvas, int y, int from, int to, Color colour = kBlack) {
  for (int x = from; x <= to; ++x) canvas.set_pixel(x, y, colour);
}
void vertical(MemoryCanvas& canvas, int x, int from, int to, Color colour = kBlack) {
  for (int y = from; y <= to; ++y) canvas.set_pixel(x, y, colour);
}

// A box from (30, 20) to (180, 130) with a grey grid, outside tick marks, a dark green
// curve across it and a red one over its left side.
MemoryCanvas boxed_chart() {
  MemoryCanvas canvas(kWidth, kHeight);
  for (int x = 60; x < 180; x += 30) vertical(canvas, x, 21, 129, kGrid);
  for (int y = 50; y < 130; y += 30) horizontal(canvas, y, 31, 179, kGrid);
  horizontal(canvas, 20, 30, 180);
  horizontal(canvas, 130, 30, 180);
  vertical(canvas, 30, 20, 130);
  vertical(canvas, 180, 20, 130);
  for (int y = 20; y <= 130; y += 30) horizontal(canvas, y, 24, 29);  // ticks on the left
  for (int x = 30; x <= 180; x += 30) vertical(canvas, x, 131, 136);  // and below
  // Starts at column 31, just inside the left side, which makes (31, 90) the first curve pixel
  // expected later.
  horizontal(canvas, 90, 31, 179, kDarkGreen);
  // A thick curve drawn over the left side, and a label below the corner.
  vertical(canvas, 30, 60, 67, make_color(0xC0, 0x39, 0x2B));
  // These two strokes straddle column 30 and start at row 140, three blank rows below the tick
  // ending at 136, so the left side must not be extended down to them.
  vertical(canvas, 29, 140, 146);
  vertical(canvas, 31, 140, 146);
  return canvas;
}

TEST(FindPlotFrame, FindsABoxThroughItsGridTicksAndCurves) {
  MemoryCanvas canvas = boxed_chart();
  EXPECT_EQ(find_plot_frame(canvas, kWidth, kHeight), (PlotFrame{{30, 20}, {180, 130}}));
}

// With no top or right side, row 20 can come only from the vertical line's upper end and column
// 180 only from the horizontal line's right end.
TEST(FindPlotFrame, TakesTheAxesFarEndsWithoutABox) {
  MemoryCanvas canvas(kWidth, kHeight);
  horizontal(canvas, 130, 30, 180);
  vertical(canvas, 30, 20, 130);
  for (int x = 30; x <= 180; x += 30) vertical(canvas, x, 131, 136);
  EXPECT_EQ(find_plot_frame(canvas, kWidth, kHeight), (PlotFrame{{30, 20}, {180, 130}}));
}

TEST(FindPlotFrame, TakesAxisLinesOfAnyGrey) {
  MemoryCanvas canvas(kWidth, kHeight);
  horizontal(canvas, 130, 30, 180, kGrid);
  vertical(canvas, 30, 20, 130, kGrid);
  EXPECT_EQ(find_plot_frame(canvas, kWidth, kHeight), (PlotFrame{{30, 20}, {180, 130}}));
}

TEST(FindPlotFrame, PlacesAThickOrBlurredLineAtItsMiddle) {
  MemoryCanvas canvas(kWidth, kHeight);
  for (const int y : {129, 130, 131}) horizontal(canvas, y, 29, 181);
  for (const int x : {29, 30, 31}) vertical(canvas, x, 19, 131);
  // A light anti-aliased edge above the top: dark enough to count, lighter than the line.
  horizontal(canvas, 19, 29, 181, make_color(0x80, 0x80, 0x80));
  // Rows 20 and 21 are black and row 19 is grey, so the middle depends on how darkness is weighed;
  // hence the tolerance of one row below.
  horizontal(canvas, 20, 29, 181);
  horizontal(canvas, 21, 29, 181);
  for (const int x : {179, 180, 181}) vertical(canvas, x, 19, 131);
  const std::optional<PlotFrame> frame = find_plot_frame(canvas, kWidth, kHeight);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->lower, (PixelPoint{180, 130}));
  EXPECT_EQ(frame->upper.x, 30);
  EXPECT_NEAR(frame->upper.y, 20, 1);
}

TEST(FindPlotFrame, FindsNothingWhereNoLinesMeetAsAFrame) {
  const struct {
    const char* what;
    void (*draw)(MemoryCanvas&);
  } cases[] = {
      {"a blank picture", [](MemoryCanvas&) {}},
      {"one line only", [](MemoryCanvas& c) { horizontal(c, 130, 30, 180); }},
      {"short lines",
       [](MemoryCanvas& c) {
         // These lines do meet at (30, 130), but each is only 31 pixels long, so length alone must
         // reject them.
         horizontal(c, 130, 30, 60);
         vertical(c, 30, 100, 130);
       }},
      {"lines that do not meet",
       [](MemoryCanvas& c) {
         horizontal(c, 130, 80, 180);
         vertical(c, 30, 20, 100);
       }},
      {"coloured lines",
       [](MemoryCanvas& c) {
         // Same geometry as the grey axes accepted above, so only the colour can make the
         // difference.
         horizontal(c, 130, 30, 180, kDarkGreen);
         vertical(c, 30, 20, 130, kDarkGreen);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(kWidth, kHeight);
    c.draw(canvas);
    EXPECT_EQ(find_plot_frame(canvas, kWidth, kHeight), std::nullopt);
  }
}

TEST(FirstCurvePixel, IsTheLowestInTheLeftmostColumnInsideTheFrame) {
  MemoryCanvas canvas = boxed_chart();
  const PlotFrame frame{{30, 20}, {180, 130}};
  const auto green = [](Color pixel) { return pixel == kDarkGreen; };
  EXPECT_EQ(first_curve_pixel(canvas, frame, green), (PixelPoint{31, 90}));
  // Same column but a larger y, so the lower pixel must win over the one at row 90.
  canvas.set_pixel(31, 95, kDarkGreen);
  EXPECT_EQ(first_curve_pixel(canvas, frame, green), (PixelPoint{31, 95}));
  // Only pixels strictly inside count: nothing on the frame's own lines.
  const auto black = [](Color pixel) { return pixel == kBlack; };
  EXPECT_EQ(first_curve_pixel(canvas, frame, black), std::nullopt);
}

TEST(BackgroundColour, IsTheCommonestColourInsideTheFrame) {
  MemoryCanvas canvas = boxed_chart();
  EXPECT_EQ(background_colour(canvas, PlotFrame{{30, 20}, {180, 130}}), kWhite);
  // Covers every pixel strictly inside the frame, grid and curve included, so the curve has to be
  // drawn again afterwards.
  for (int y = 21; y < 130; ++y) horizontal(canvas, y, 31, 179, make_color(0xEE, 0xEE, 0xF4));
  horizontal(canvas, 90, 31, 179, kDarkGreen);
  EXPECT_EQ(background_colour(canvas, PlotFrame{{30, 20}, {180, 130}}),
            make_color(0xEE, 0xEE, 0xF4));
}

}  // namespace
}  // namespace trazel
