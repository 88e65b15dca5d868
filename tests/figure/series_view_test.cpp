#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/series/stroke_centre.h"
#include "figure/series/stroke_colour.h"
#include "figure/series/stroke_view.h"

namespace trazel {
namespace {

constexpr Color kRed = make_color(0xC0, 0x39, 0x2B);
constexpr int kSize = 24;
// The pictures below stand for JPEG copies.
constexpr bool kLossyCopy = true;

struct Ycc {
  double luma, blue, red;
};

Ycc ycc_of(Color c) {
  const double r = red_of(c), g = green_of(c), b = blue_of(c);
  return {0.299 * r + 0.587 * g + 0.114 * b, -0.168736 * r - 0.331264 * g + 0.5 * b + 128,
          0.5 * r - 0.418688 * g - 0.081312 * b + 128};
}

Color colour_of(const Ycc& c) {
  const auto channel = [](double v) {
    return static_cast<int>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
  };
  return make_color(channel(c.luma + 1.402 * (c.red - 128)),
                    channel(c.luma - 0.344136 * (c.blue - 128) - 0.714136 * (c.red - 128)),
                    channel(c.luma + 1.772 * (c.blue - 128)));
}

// What a JPEG copy keeps of a picture, roughly: each pixel's luma, and of its chroma the
// mean of its 2 x 2 block, of which the quantisation then keeps `kept`.
MemoryCanvas lossy_copy(MemoryCanvas& clean, double kept) {
  MemoryCanvas copy(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      Ycc block{0, 0, 0};
      for (int by = y / 2 * 2; by < y / 2 * 2 + 2; ++by) {
        for (int bx = x / 2 * 2; bx < x / 2 * 2 + 2; ++bx) {
          const Ycc c = ycc_of(clean.pixel(bx, by));
          block.blue += c.blue / 4;
          block.red += c.red / 4;
        }
      }
      const Ycc own = ycc_of(clean.pixel(x, y));
      copy.set_pixel(
          x, y,
          colour_of({own.luma, 128 + (block.blue - 128) * kept, 128 + (block.red - 128) * kept}));
    }
  }
  return copy;
}

// share of colour over white, rounded as a renderer would.
Color blend(Color colour, double share) {
  const auto mix = [share](int c) {
    return static_cast<int>(std::lround(255 + (c - 255) * share));
  };
  return make_color(mix(red_of(colour)), mix(green_of(colour)), mix(blue_of(colour)));
}

// A white picture with a horizontal line of `colour`, `rows` thick from row 11 down, and
// anti-aliased edges of 40 % of it above and below.
MemoryCanvas line_of(Color colour, int rows) {
  MemoryCanvas canvas(kSize, kSize);
  for (int x = 0; x < kSize; ++x) {
    canvas.set_pixel(x, 10, blend(colour, 0.4));
    for (int y = 11; y < 11 + rows; ++y) canvas.set_pixel(x, y, colour);
    canvas.set_pixel(x, 11 + rows, blend(colour, 0.4));
  }
  return canvas;
}

std::function<Color(int, int)> reader(MemoryCanvas& canvas) {
  return [&canvas](int x, int y) { return canvas.pixel(x, y); };
}

TEST(StrokeView, SeesAThinStrokeThroughWhatAJpegCopyKeptOfItsHue) {
  const StrokeColour colour(kRed, kWhite, 5);
  const StrokeView view(colour, kLossyCopy);
  for (const int rows : {1, 2, 3}) {
    SCOPED_TRACE(rows);
    MemoryCanvas clean = line_of(kRed, rows);
    MemoryCanvas copy = lossy_copy(clean, 0.5);
    EXPECT_FALSE(colour.is_curve(copy.pixel(12, 11)));  // the hue is too far gone
    for (int y = 11; y < 11 + rows; ++y) {
      EXPECT_NEAR(colour.coverage(view.pixel(reader(copy), 12, y)), 1.0, 0.05) << y;
    }
    const auto seen = [&](int x, int y) { return view.pixel(reader(copy), x, y); };
    EXPECT_NEAR(stroke_centre(seen, colour, 12, 11, 0, kSize - 1), 11 + (rows - 1) / 2.0, 0.1);
  }
}

TEST(StrokeView, KeepsOtherLinesOutOfTheStroke) {
  const StrokeColour colour(kRed, kWhite, 5);
  const StrokeView view(colour, kLossyCopy);
  const struct {
    const char* what;
    Color line;
    int rows;
  } cases[] = {
      {"a grey grid line", make_color(0xB0, 0xB0, 0xB0), 1},
      {"a black frame", kBlack, 1},
      {"a blue curve", make_color(0x1F, 0x77, 0xB4), 2},
      {"an orange curve", make_color(0xF5, 0x85, 0x18), 2},
      {"a grey with a tinge of the red's hue", make_color(0x90, 0x80, 0x80), 2},
      {"a darker, duller red curve", make_color(0x60, 0x1C, 0x15), 2},
      {"a darker red curve, whose faint edges are reds", make_color(0x63, 0x05, 0x00), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas clean = line_of(c.line, c.rows);
    for (const double kept : {0.5, 1.0}) {
      MemoryCanvas copy = lossy_copy(clean, kept);
      for (int y = 8; y < 17; ++y) {
        EXPECT_EQ(view.pixel(reader(copy), 12, y), copy.pixel(12, y)) << kept << " " << y;
      }
    }
  }
}

TEST(StrokeView, KeepsOutAGreyLineTingedByAStrokeNearby) {
  // JPEG spreads a stroke's chroma over its 16-pixel block: a grid line some rows below
  // it, and the white around that line, take on a little of its hue.
  const struct {
    const char* what;
    Color line;
  } cases[] = {
      {"a grid line as dark as half the stroke", make_color(180, 176, 175)},
      {"a light grid line", make_color(212, 200, 198)},
  };
  const StrokeView view(StrokeColour(kRed, kWhite, 5), kLossyCopy);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas copy(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) copy.set_pixel(x, y, make_color(0xFF, 0xF8, 0xF4));
    }
    for (int x = 0; x < kSize; ++x) copy.set_pixel(x, 12, c.line);
    EXPECT_EQ(view.pixel(reader(copy), 12, 12), copy.pixel(12, 12));
  }
}

TEST(StrokeView, TakesAFaintBlendOnlyNextToAFullerPixelOfAStroke) {
  // A JPEG copy tints a light grid line crossing near another curve with the hue opposite
  // that curve's, which may be this curve's: a few pixels along the line become faint
  // blends of it with no stroke through them.
  const Color faint = blend(kRed, 0.3);
  const struct {
    const char* what;
    bool grid_line;     // a light grey line down column 12, faint blends on rows 10 to 14
    bool stroke_above;  // a red line along row 11
    bool taken;
  } cases[] = {
      {"a grid line tinted for a few rows", true, false, false},
      {"a faint blend alone on white", false, false, false},
      {"a faint blend on the edge of a stroke", false, true, true},
  };
  const StrokeColour colour(kRed, kWhite, 5);
  const StrokeView view(colour, kLossyCopy);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) canvas.set_pixel(x, y, kWhite);
    }
    for (int i = 0; i < kSize; ++i) {
      if (c.stroke_above) canvas.set_pixel(i, 11, kRed);
      if (c.grid_line)
        canvas.set_pixel(12, i, i >= 10 && i <= 14 ? faint : make_color(221, 221, 221));
    }
    canvas.set_pixel(12, 12, faint);
    EXPECT_EQ(colour.is_curve(view.pixel(reader(canvas), 12, 12)), c.taken);
  }
}

TEST(StrokeView, LeavesAPixelThatIsABlendAsItIs) {
  // A blend of one unit off the line, the background, and a clean grey next to a red line.
  MemoryCanvas clean = line_of(kRed, 1);
  clean.set_pixel(12, 12, make_color(0xB0, 0xB0, 0xB0));
  clean.set_pixel(12, 10, make_color(0xE0, 0xA0, 0x9A));
  const StrokeView view(StrokeColour(kRed, kWhite, 5), kLossyCopy);
  for (const int y : {5, 10, 11, 12}) {
    SCOPED_TRACE(y);
    EXPECT_EQ(view.pixel(reader(clean), 12, y), clean.pixel(12, y));
  }
}

TEST(StrokeView, TakesNoEdgeOfADarkerStrokeOfTheCurvesHueForTheCurve) {
  // A blur gives a stroke's edges every share of its colour: those of a dark grey line hold
  // a lighter grey curve's colour exactly, and lie beside a core darker than that curve.
  const Color light = make_color(0x94, 0x94, 0x94);
  const struct {
    const char* what;
    Color curve;
    Color line;  // three rows from row 11, edges of the curve's colour on rows 10 and 14
    bool taken;
  } cases[] = {
      {"a darker grey line's edge", light, make_color(0x72, 0x72, 0x72), false},
      {"the curve's own edge, beside its core", light, light, true},
      {"a red curve beside a black line, no red", kRed, kBlack, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StrokeColour colour(c.curve, kWhite, 5);
    const StrokeView view(colour, kLossyCopy);
    MemoryCanvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      for (int x = 0; x < kSize; ++x) {
        const bool core = y >= 11 && y <= 13;
        const bool edge = y == 10 || y == 14;
        canvas.set_pixel(x, y, core ? c.line : edge ? c.curve : kWhite);
      }
    }
    for (const int y : {10, 14}) {
      EXPECT_EQ(colour.is_curve(view.pixel(reader(canvas), 12, y)), c.taken) << y;
    }
  }
}

TEST(StrokeView, TakesNoLighterStrokeOfTheCurvesHueForTheCurve) {
  // A mid grey line is a blend of a dark grey curve with the grey background all through,
  // its core too; a thin stroke of the curve is as light in its strongest pixel, but narrow.
  const Color background = make_color(0xD8, 0xD8, 0xD8);
  const Color dark = make_color(0x3B, 0x3B, 0x3B);
  const auto mix = [&](double share) {
    const auto channel = [&](int c, int b) {
      return static_cast<int>(std::lround(b + (c - b) * share));
    };
    return make_color(channel(red_of(dark), red_of(background)),
                      channel(green_of(dark), green_of(background)),
                      channel(blue_of(dark), blue_of(background)));
  };
  const struct {
    const char* what;
    std::vector<double> shares;  // of the curve's colour, from row 10 down
    bool taken;
  } cases[] = {
      {"a lighter line three rows wide", {0.3, 0.68, 0.68, 0.68, 0.3}, false},
      {"a thin stroke of the curve", {0.2, 0.7, 0.2}, true},
      {"a thin stroke of the curve across two rows", {0.15, 0.6, 0.6, 0.15}, true},
      {"a wide stroke of the curve", {0.6, 1.0, 1.0, 1.0, 0.6}, true},
  };
  const StrokeColour colour(dark, background, 5);
  const StrokeView view(colour, kLossyCopy);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
      const int row = y - 10;
      const bool in = row >= 0 && row < static_cast<int>(c.shares.size());
      for (int x = 0; x < kSize; ++x)
        canvas.set_pixel(x, y, in ? mix(c.shares[static_cast<std::size_t>(row)]) : background);
    }
    EXPECT_EQ(colour.is_curve(view.pixel(reader(canvas), 12, 11)), c.taken);
  }
}

TEST(StrokeView, SeesAThinStrokeBesideACurveOfAnotherHue) {
  // JPEG spreads a curve's strong chroma over the white between it and a thin stroke running
  // beside it, into the stroke's neighbourhood; the stroke's own pixels keep their luma and
  // what is left of their hue. A grey line as dark keeps no hue of the curve.
  const Color green = make_color(0x00, 0x64, 0x00);
  const Color magenta = make_color(0xFF, 0x00, 0xFF);
  const Color orange = make_color(0xFF, 0x7F, 0x0E);
  // The same pixels in a picture kept whole, with no chroma spread, are mixtures of the two
  // strokes' edges.
  const struct {
    const char* what;
    Color line;   // along row 11, edges of 40 % on rows 10 and 12
    Color other;  // a curve on rows 13 to 15
    bool lossy;
    bool taken;
  } cases[] = {
      {"the curve's thin stroke", green, magenta, kLossyCopy, true},
      {"the same in a picture kept whole", green, magenta, !kLossyCopy, false},
      {"a grey line as dark as the curve", make_color(0x3B, 0x3B, 0x3B), magenta, kLossyCopy,
       false},
      {"a mixture of the curve and the other", make_color(0x66, 0x6F, 0x06), orange, kLossyCopy,
       false},
  };
  const StrokeColour colour(green, kWhite, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const StrokeView view(colour, c.lossy);
    MemoryCanvas clean = line_of(c.line, 1);
    for (int x = 0; x < kSize; ++x) {
      clean.set_pixel(x, 13, blend(c.other, 0.6));
      clean.set_pixel(x, 14, c.other);
      clean.set_pixel(x, 15, blend(c.other, 0.4));
    }
    MemoryCanvas copy = lossy_copy(clean, 0.5);
    EXPECT_EQ(colour.is_curve(view.pixel(reader(copy), 12, 11)), c.taken);
    EXPECT_FALSE(colour.is_curve(view.pixel(reader(copy), 12, 14)));
  }
}

}  // namespace
}  // namespace trazel
