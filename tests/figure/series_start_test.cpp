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
  enum class Beside { NameAfter, NameBefore, NameBeforeStrokeAfter, StrokeAfter, Nothing };
  const struct {
    const char* what;
    Beside beside;  // what lies beside the red sample at (40..63, 20)
    Color ink;
    bool marker;  // a square drawn on the sample's middle
    PixelPoint start;
  } cases[] = {
      {"a legend: the sample, then its name in black", Beside::NameAfter, kBlack, false, {60, 151}},
      {"a legend with its name in grey",
       Beside::NameAfter,
       make_color(0x55, 0x55, 0x55),
       false,
       {60, 151}},
      {"a legend with a marker on its sample", Beside::NameAfter, kBlack, true, {60, 151}},
      {"a legend with its name before the sample", Beside::NameBefore, kBlack, false, {60, 151}},
      {"a name before a short stroke that goes on after a gap",
       Beside::NameBeforeStrokeAfter,
       kBlack,
       false,
       {40, 21}},
      {"a short stroke followed by another curve", Beside::StrokeAfter, kBlue, false, {40, 21}},
      {"a short stroke with nothing after it", Beside::Nothing, kWhite, false, {40, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(301, 201);
    block(canvas, 40, 20, 24, 2, kRed);
    if (c.marker) block(canvas, 48, 17, 7, 7, kRed);
    const auto name = [&](int left) {
      for (int i = 0; i < 4; ++i) block(canvas, left + 7 * i, 16, 5, 9, c.ink);
    };
    if (c.beside == Beside::NameAfter) name(68);
    if (c.beside == Beside::NameBefore || c.beside == Beside::NameBeforeStrokeAfter) name(6);
    if (c.beside == Beside::NameBeforeStrokeAfter) block(canvas, 66, 21, 60, 2, kRed);
    if (c.beside == Beside::StrokeAfter) block(canvas, 66, 21, 60, 2, c.ink);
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

TEST(CurveStart, IsNoPixelOfTheFramesLinesInTheCurvesGrey) {
  // A scan blurs the frame's black lines through every grey, so a grey curve's colour lines
  // the edges; a grey stroke along an edge for less than half of it may be the curve.
  constexpr Color kGrey = make_color(0x80, 0x80, 0x80);
  const struct {
    const char* what;
    int left, top, width, height;  // grey drawn besides the curve
    PixelPoint start;
  } cases[] = {
      {"just inside the lower edge", 1, 198, 299, 2, {60, 150}},
      {"on the lower edge and along the left one", 0, 200, 301, 1, {60, 150}},
      {"inside the left edge, with gaps", 2, 1, 1, 199, {60, 150}},
      {"inside the upper edge", 1, 2, 299, 1, {60, 150}},
      {"a stroke along the lower edge for a third of it", 1, 198, 99, 1, {1, 198}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(301, 201);
    block(canvas, 60, 150, 230, 1, kGrey);
    block(canvas, c.left, c.top, c.width, c.height, kGrey);
    if (c.height > 100) {
      for (int y = 10; y < 200; y += 10) block(canvas, c.left, y, 1, 2, kWhite);
    }
    if (c.top == 200) block(canvas, 1, 1, 2, 199, kGrey);
    const auto grey = [](Color pixel) { return pixel == kGrey; };
    EXPECT_EQ(first_curve_pixel(canvas, kFrame, grey), std::optional<PixelPoint>(c.start));
  }
}

TEST(LegendSamples, AreTheSamplesOfTheCurveWithTheirNamesBesideThem) {
  // A legend low on the right, under the curve's end, as a trace gone wide would reach it.
  MemoryCanvas canvas(301, 201);
  curve(canvas);
  block(canvas, 200, 180, 24, 2, kRed);
  for (int i = 0; i < 4; ++i) block(canvas, 228 + 7 * i, 176, 5, 9, kBlack);
  block(canvas, 200, 165, 24, 2, kBlue);  // another series' sample above it
  block(canvas, 120, 170, 24, 2, kRed);   // a short stroke with no name
  const auto red = [](Color pixel) { return pixel == kRed; };
  const std::unordered_set<long> samples = legend_samples(canvas, kFrame, red);
  const auto in_samples = [&](int x, int y) { return samples.contains(y * 301L + x); };
  const struct {
    const char* what;
    PixelPoint pixel;
    bool sample;
  } cases[] = {
      {"the red sample's left end", {200, 180}, true},
      {"the red sample's right end", {223, 181}, true},
      {"the curve", {100, 140}, false},
      {"the curve's end, above the legend", {289, 93}, false},
      {"the stroke with no name", {130, 170}, false},
      {"the blue sample", {210, 165}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(in_samples(c.pixel.x, c.pixel.y), c.sample);
  }
}

}  // namespace
}  // namespace trazel
