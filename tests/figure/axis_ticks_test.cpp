#include "figure/axes/axis_ticks.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/memory_canvas.h"

namespace trazel {
namespace {

void box(MemoryCanvas& canvas, int left, int top, int right, int bottom, Color colour = kBlack) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) canvas.set_pixel(x, y, colour);
  }
}

// A frame from (40, 20) to (240, 160) with ticks inside and outside, one of them
// anti-aliased, a black line across the plot, and blocks for the glyphs of labels.
MemoryCanvas chart() {
  MemoryCanvas canvas(260, 230);
  box(canvas, 40, 20, 240, 20);
  box(canvas, 40, 160, 240, 160);
  box(canvas, 40, 20, 40, 160);
  box(canvas, 240, 20, 240, 160);
  for (const int x : {40, 90, 140, 190, 240}) box(canvas, x, 161, x, 165);  // outside, below
  box(canvas, 115, 161, 115, 165, make_color(0xA0, 0xA0, 0xA0));            // anti-aliased
  box(canvas, 116, 161, 116, 165, make_color(0x40, 0x40, 0x40));
  box(canvas, 41, 60, 45, 60);     // inside, on the left
  box(canvas, 35, 90, 39, 90);     // outside
  box(canvas, 41, 120, 45, 120);   // inside
  box(canvas, 41, 140, 239, 140);  // a line too long for a tick
  // Labels below: one glyph under 90, two under 140.
  box(canvas, 88, 172, 92, 179);
  box(canvas, 135, 172, 138, 179);
  box(canvas, 141, 172, 144, 179);
  // Left: a 10 with a raised 3 at row 60, a minus bar and a digit at row 120.
  box(canvas, 14, 56, 15, 64);
  box(canvas, 18, 56, 22, 64);
  box(canvas, 24, 52, 26, 57);
  box(canvas, 12, 120, 17, 120);
  box(canvas, 20, 116, 24, 124);
  return canvas;
}

const PlotFrame kFrame{{40, 20}, {240, 160}};

std::vector<double> positions(const std::vector<AxisTick>& ticks) {
  std::vector<double> result;
  result.reserve(ticks.size());
  for (const AxisTick& tick : ticks) result.push_back(tick.position);
  return result;
}

TEST(FindAxisTicks, FindsTheBottomEdgesTicksAndTheLabelsCentredOnThem) {
  MemoryCanvas canvas = chart();
  const std::vector<AxisTick> ticks =
      find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom);
  ASSERT_EQ(ticks.size(), 6u);
  const std::vector<double> found = positions(ticks);
  EXPECT_EQ(found[0], 40);
  EXPECT_EQ(found[1], 90);
  // The anti-aliased tick's middle, its light column included.
  EXPECT_NEAR(found[2], (115.0 * 0x5F + 116.0 * 0xBF) / (0x5F + 0xBF), 1e-9);
  EXPECT_EQ(found[3], 140);
  EXPECT_EQ(found[4], 190);
  EXPECT_EQ(found[5], 240);
  for (const std::size_t unlabelled : {0u, 2u, 4u, 5u}) EXPECT_FALSE(ticks[unlabelled].label);
  ASSERT_TRUE(ticks[1].label);
  EXPECT_EQ(ticks[1].label->box, (PixelBox{88, 172, 92, 179}));
  EXPECT_EQ(ticks[1].label->base.glyphs, 1);
  // The picture for the OCR engine: the glyphs dark on white with a one-pixel margin.
  EXPECT_EQ(ticks[1].label->base.width, 7);
  EXPECT_EQ(ticks[1].label->base.height, 10);
  EXPECT_EQ(ticks[1].label->base.pixels[0], 255);
  EXPECT_EQ(ticks[1].label->base.pixels[1 * 7 + 1], 0);
  ASSERT_TRUE(ticks[3].label);
  EXPECT_EQ(ticks[3].label->box, (PixelBox{135, 172, 144, 179}));
  EXPECT_EQ(ticks[3].label->base.glyphs, 2);
  EXPECT_FALSE(ticks[3].label->superscript);
  EXPECT_FALSE(ticks[3].label->negative);
}

TEST(FindAxisTicks, FindsTheLeftEdgesTicksWithRaisedPowersAndMinusBars) {
  MemoryCanvas canvas = chart();
  const std::vector<AxisTick> ticks =
      find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Left);
  // The corners count as ticks, which may hide in the other edges' lines.
  EXPECT_EQ(positions(ticks), (std::vector<double>{20, 60, 90, 120, 160}));
  ASSERT_TRUE(ticks[1].label);
  const TickLabel& power = *ticks[1].label;
  EXPECT_EQ(power.box, (PixelBox{14, 52, 26, 64}));
  EXPECT_EQ(power.base.glyphs, 2);
  ASSERT_TRUE(power.superscript);
  EXPECT_EQ(power.superscript->glyphs, 1);
  EXPECT_EQ(power.superscript->width, 3 + 2);
  EXPECT_FALSE(ticks[2].label);
  ASSERT_TRUE(ticks[3].label);
  EXPECT_TRUE(ticks[3].label->negative);
  EXPECT_EQ(ticks[3].label->base.glyphs, 1);
  EXPECT_EQ(ticks[3].label->base.width, 5 + 2);
}

TEST(FindAxisTicks, LeavesTextFarFromTheEdgeOrOffItsTickUnread) {
  MemoryCanvas canvas(260, 230);
  box(canvas, 40, 20, 240, 20);
  box(canvas, 40, 160, 240, 160);
  box(canvas, 40, 20, 40, 160);
  for (const int x : {90, 140}) box(canvas, x, 161, x, 165);
  box(canvas, 88, 205, 92, 212);    // a title far below the tick at 90
  box(canvas, 141, 172, 152, 179);  // a label over the tick at 140, not centred on it
  const std::vector<AxisTick> ticks =
      find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom);
  EXPECT_EQ(positions(ticks), (std::vector<double>{40, 90, 140, 240}));
  for (const AxisTick& tick : ticks) EXPECT_FALSE(tick.label) << tick.position;
}

// An axis drawn in light grey, as office programs draw it: the bottom edge's line and its
// ticks below in the same grey, and a digit under each tick. The ticks' middles are a little
// darker, as a JPEG's noise leaves them, dark enough to pass for glyphs.
MemoryCanvas light_axis(Color line) {
  const Color light = make_color(0xB3, 0xB3, 0xB3);
  const Color darker = make_color(0xA8, 0xA8, 0xA8);
  MemoryCanvas canvas(260, 230);
  box(canvas, 40, 20, 240, 20, line);
  box(canvas, 40, 160, 240, 160, line);
  box(canvas, 40, 20, 40, 160, line);
  for (const int x : {90, 140, 190}) {
    box(canvas, x, 161, x, 166, light);
    box(canvas, x, 164, x, 164, darker);
    box(canvas, x - 2, 172, x + 2, 179);
  }
  return canvas;
}

TEST(FindAxisTicks, TakesTicksAsLightAsTheAxisLineAndLabelsPastTheirEnds) {
  MemoryCanvas canvas = light_axis(make_color(0xB3, 0xB3, 0xB3));
  const std::vector<AxisTick> ticks =
      find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom);
  EXPECT_EQ(positions(ticks), (std::vector<double>{40, 90, 140, 190, 240}));
  for (const std::size_t labelled : {1u, 2u, 3u}) {
    ASSERT_TRUE(ticks[labelled].label) << labelled;
    const int x = static_cast<int>(ticks[labelled].position);
    EXPECT_EQ(ticks[labelled].label->box, (PixelBox{x - 2, 172, x + 2, 179}));
  }
}

TEST(FindAxisTicks, TakesNoLightMarksForTicksBesideADarkLineOrAPanelsEdge) {
  // Marks as light as these are no ticks where the line is dark or not drawn at all
  // (a panel's light fill ending): the labels hang on their own centres instead.
  for (const Color line : {kBlack, make_color(0xEB, 0xEB, 0xEB)}) {
    MemoryCanvas canvas = light_axis(line);
    const std::vector<AxisTick> ticks =
        find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom);
    for (const AxisTick& tick : ticks) {
      if (tick.position != 40 && tick.position != 240) {
        EXPECT_GT(tick.spread, 0) << tick.position;
      }
    }
  }
}

}  // namespace
}  // namespace trazel
