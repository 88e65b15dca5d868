/*
 * Checks how a pixel's colour is read as a share of a curve's colour over its background, and how
 * a stroke's centre follows from those shares along one column. The colour tests hand single
 * pixels to StrokeColour. The centre tests paint column 1 of a small canvas, then give
 * stroke_centre a function that reads pixels, the column, a row on the stroke and the two rows
 * that bound the search.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/memory_canvas.h"
#include "figure/series/stroke_centre.h"
#include "figure/series/stroke_colour.h"

namespace trazel {
namespace {

constexpr Color kRed = make_color(0xC0, 0x39, 0x2B);

// share of the curve's colour over white, rounded as a renderer would.
Color blend(Color curve, double share) {
  // Half up, as the values are never negative.
  const auto mix = [share](int c) {
    // Half of kRed gives 224, 156 and 149: red is 255 - 63 * 0.5 = 223.5, which rounds up to 224.
    return static_cast<int>(255 + (c - 255) * share + 0.5);  // NOLINT(bugprone-incorrect-roundings)
  };
  return make_color(mix(red_of(curve)), mix(green_of(curve)), mix(blue_of(curve)));
}

TEST(StrokeColour, TakesBlendsWithTheBackgroundAndNothingElse) {
  const StrokeColour colour(kRed, kWhite, 5);
  const struct {
    const char* what;
    Color pixel;
    double coverage;
  } cases[] = {
      {"the curve's colour", kRed, 1.0},
      {"the background", kWhite, 0.0},
      {"a half blend", blend(kRed, 0.5), 0.5},
      {"a faint blend", blend(kRed, 0.1), 0.1},
      {"a blend rounded off by a unit", blend(kRed, 0.3) + 1, 0.3},
      {"a light grey grid", make_color(0xB0, 0xB0, 0xB0), 0.0},
      {"a grid's faint anti-aliased edge", make_color(0xEF, 0xEF, 0xEF), 0.0},
      {"a black frame", kBlack, 0.0},
      {"another curve", make_color(0x2E, 0x8B, 0x57), 0.0},
      {"its blend with white", blend(make_color(0x2E, 0x8B, 0x57), 0.5), 0.0},
      {"outside the picture", kNoColor, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The margin absorbs the rounding of channels to whole numbers: a tenth of kRed has red 249,
    // which is 6 of 63 units or 0.095, not 0.1.
    EXPECT_NEAR(colour.coverage(c.pixel), c.coverage, 0.01);
    // A pixel can have some coverage and still not count as the curve: the blend of 0.3 does, that
    // of 0.1 does not.
    EXPECT_EQ(colour.is_curve(c.pixel), c.coverage >= 0.25);
  }
}

TEST(StrokeColour, TheToleranceLetsPixelsOffTheBlendsCount) {
  // A JPEG-like shift of 20 units in green on the full colour.
  const Color shifted = make_color(0xC0, 0x39 + 20, 0x2B);
  // A pixel too far off the blends gets exactly 0, not a reduced share.
  EXPECT_EQ(StrokeColour(kRed, kWhite, 5).coverage(shifted), 0.0);
  // The shift of 20 passes a tolerance of 10, so the tolerance is no plain limit on one channel's
  // difference. The added green also brings the pixel nearer to white, hence 0.9 and not 1.
  EXPECT_GT(StrokeColour(kRed, kWhite, 10).coverage(shifted), 0.9);
}

TEST(StrokeColour, ACurveOfTheBackgroundsColourHasNoBlends) {
  // With both colours equal there is no line of blends to measure along, so the colour itself must
  // count in full and a grey 5 units away not at all.
  const StrokeColour colour(kWhite, kWhite, 5);
  EXPECT_EQ(colour.coverage(kWhite), 1.0);
  EXPECT_EQ(colour.coverage(make_color(250, 250, 250)), 0.0);
}

TEST(StrokeColour, TellsADarkerStrokeOfTheCurvesHue) {
  // Over white, 0x72 is 141 / 107 = 1.32 times as far from the background as this grey and counts
  // as beyond; 0x90, at 111 / 107 = 1.04, is still within rounding.
  const Color grey = make_color(0x94, 0x94, 0x94);
  const struct {
    const char* what;
    Color curve;
    Color pixel;
    bool beyond;
  } cases[] = {
      {"a darker grey past a grey", grey, make_color(0x72, 0x72, 0x72), true},
      {"black past a grey", grey, kBlack, true},
      {"the curve's colour itself", grey, grey, false},
      {"a grey a rounding darker", grey, make_color(0x90, 0x90, 0x90), false},
      {"a lighter grey", grey, make_color(0xC0, 0xC0, 0xC0), false},
      {"black, off a red's line", kRed, kBlack, false},
      {"a red past a light red of its hue", blend(kRed, 0.6), kRed, true},
      {"outside the picture", grey, kNoColor, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(StrokeColour(c.curve, kWhite, 5).is_beyond(c.pixel), c.beyond);
  }
}

// One column of a white canvas painted with the given shares of red from row 10 down.
MemoryCanvas column_of(const std::vector<double>& shares) {
  MemoryCanvas canvas(3, 40);
  for (std::size_t i = 0; i < shares.size(); ++i) {
    canvas.set_pixel(1, 10 + static_cast<int>(i), blend(kRed, shares[i]));
  }
  return canvas;
}

std::function<Color(int, int)> reader(MemoryCanvas& canvas) {
  // The function keeps a reference, so the canvas must outlive it.
  return [&canvas](int x, int y) { return canvas.pixel(x, y); };
}

TEST(StrokeCentre, IsTheCoverageWeightedMiddleOfTheRun) {
  const StrokeColour colour(kRed, kWhite, 5);
  const struct {
    const char* what;
    std::vector<double> shares;  // rows 10, 11, ...
    int hit;
    double centre;
  } cases[] = {
      {"one full pixel", {1}, 10, 10.0},
      {"three full pixels, hit at the lowest", {1, 1, 1}, 12, 11.0},
      {"an anti-aliased pair", {0.7, 0.3}, 11, 10.3},
      {"faint edges on both sides", {0.2, 1, 1, 0.6}, 12, 11.7},
      {"a gap ends the run", {1, 1, 0, 1, 1}, 14, 13.5},
      {"four rows to a tenth", {1, 1, 1, 1}, 10, 11.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = column_of(c.shares);
    // Exact comparison works because centres come in tenths: shares 0.2, 1, 1 and 0.6 from row 10
    // give 32.8 / 2.8 = 11.71, expected as 11.7.
    EXPECT_DOUBLE_EQ(stroke_centre(reader(canvas), colour, 1, c.hit, 0, 39), c.centre);
  }
}

TEST(StrokeCentre, GoesOnUnderALineThatCrossesItButNotAlongAFaintOne) {
  // Unlike a white gap, other ink may be stepped over if it is no thicker than the run so far.
  // From row 14, two red rows outweigh one grid row and the centre is 12; from row 17, one red row
  // meets four grid rows and the run stays at 17.
  const StrokeColour colour(kRed, kWhite, 5);
  const Color grid = make_color(0xB0, 0xB0, 0xB0);
  const Color faint_grid = make_color(0xFC, 0xFC, 0xFC);  // passes for a faint blend of red
  const Color full = kRed;
  const struct {
    const char* what;
    std::vector<Color> pixels;  // rows 10, 11, ...
    int hit;
    double centre;
  } cases[] = {
      {"a grid line across the stroke", {full, full, grid, full, full}, 14, 12.0},
      {"a tick as thick as the run found so far", {full, grid, full}, 12, 11.0},
      {"other ink thicker than the run ends it",
       {full, full, full, grid, grid, grid, grid, full},
       17,
       17.0},
      {"a faint hit's edge leads up to the core",
       {full, full, blend(kRed, 0.6), blend(kRed, 0.3)},
       13,
       11.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(3, 40);
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
      canvas.set_pixel(1, 10 + static_cast<int>(i), c.pixels[i]);
    }
    EXPECT_DOUBLE_EQ(stroke_centre(reader(canvas), colour, 1, c.hit, 0, 39), c.centre);
  }
  // A grid line's faint edge along the column, above a stroke at rows 30 to 32.
  MemoryCanvas canvas(3, 40);
  for (int y = 10; y < 30; ++y) canvas.set_pixel(1, y, faint_grid);
  canvas.set_pixel(1, 30, blend(kRed, 0.5));
  canvas.set_pixel(1, 31, kRed);
  canvas.set_pixel(1, 32, blend(kRed, 0.5));
  // Without some coverage here, the next check would not show that a long faint run is kept from
  // pulling the centre up.
  EXPECT_GT(colour.coverage(faint_grid), 0.0);
  EXPECT_DOUBLE_EQ(stroke_centre(reader(canvas), colour, 1, 31, 0, 39), 31.0);
}

TEST(StrokeCentre, StaysStrictlyBetweenTheBandsRows) {
  // Rows 10 to 14 are red; the band ends at row 12, so only rows 10 and 11 count.
  MemoryCanvas canvas = column_of({1, 1, 1, 1, 1});
  const StrokeColour colour(kRed, kWhite, 5);
  EXPECT_DOUBLE_EQ(stroke_centre(reader(canvas), colour, 1, 11, 5, 12), 10.5);
  // The upper bound is left out too: row 11 is red, but only rows 12 to 14 count.
  EXPECT_DOUBLE_EQ(stroke_centre(reader(canvas), colour, 1, 13, 11, 39), 13.0);
}

}  // namespace
}  // namespace trazel
