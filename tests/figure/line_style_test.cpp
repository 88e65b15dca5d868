/*
 * Draws synthetic charts in memory and checks that a solid line and a dashed or dotted one are
 * separated by stroke style, and that legend samples can be matched to them. Curves are functions
 * from x to y, painted by short anti-aliased strokes, so the same function later says where ink
 * should be found. The splitting tests first call split_by_style, then hand its result and a line
 * index to StyledLineCanvas, which shows one line in a chosen view. The legend tests draw samples,
 * pass their boxes to sample_styles and feed the styles to lines_of_samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/series/line_style.h"
#include "figure/series/sample_style.h"
#include "figure/series/stroke_colour.h"

namespace trazel {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
// The frame lies 10 pixels inside the canvas on each side, from (10, 10) to (389, 289), and the
// curves drawn from x = 30 to 370 stay within it.
const PlotFrame kFrame{{10, 10}, {kWidth - 11, kHeight - 11}};
const StrokeColour kInk(kBlack, kWhite, 12);

// Share 0 gives white and 1 gives black; a half-covered pixel gets 255 * 0.5 = 127.5, rounded to
// 128.
Color grey(double share) {
  const int level = static_cast<int>(std::lround(255 * (1 - share)));
  return make_color(level, level, level);
}

// Covers each pixel near the segment for the share of it that a stroke `width` wide takes,
// as an anti-aliasing renderer does, in black.
void stroke(MemoryCanvas& canvas, double x0, double y0, double x1, double y1, double width = 1.5) {
  // Coverage falls to nothing at width / 2 + 0.5 from the segment, so this margin takes in the
  // whole soft edge. For the default width of 1.5, pixels are full up to 0.25 away and empty from
  // 1.25, within the reach of 1.75.
  const double reach = width / 2 + 1;
  for (int y = static_cast<int>(std::min(y0, y1) - reach);
       y <= static_cast<int>(std::max(y0, y1) + reach); ++y) {
    for (int x = static_cast<int>(std::min(x0, x1) - reach);
         x <= static_cast<int>(std::max(x0, x1) + reach); ++x) {
      const double dx = x1 - x0;
      const double dy = y1 - y0;
      // Clamping to the segment's ends rounds them off. The ends must differ, since a segment of
      // no length would divide by zero.
      const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      const double d = std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
      const double share = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
      // The darker of old and new coverage is kept rather than their sum, so the overlapping ends
      // of consecutive pieces don't turn into dark knots.
      const double old = 1 - red_of(canvas.pixel(x, y)) / 255.0;
      if (share > old) canvas.set_pixel(x, y, grey(share));
    }
  }
}

using Path = std::function<double(double x)>;

// The path from x0 to x1, `on` pixels drawn and `off` left along its length (0 for solid).
void line(MemoryCanvas& canvas, const Path& y_at, double x0, double x1, double on = 0,
          double off = 0) {
  double along = 0;
  for (double x = x0; x < x1; x += 0.5) {
    // Dashes are measured along the curve, not along x, so steep parts keep the same pattern. Half
    // a pixel across kRising advances hypot(0.5, 0.3), about 0.58.
    const double step = std::hypot(0.5, y_at(x + 0.5) - y_at(x));
    // A solid line must be decided before the remainder is taken, as on + off is then zero. With 8
    // on and 5 off, a distance of 9 falls in a gap and 13.5 starts the next dash.
    const bool drawn = on == 0 || std::fmod(along, on + off) < on;
    if (drawn) stroke(canvas, x, y_at(x), x + 0.5, y_at(x + 0.5));
    along += step;
  }
}

MemoryCanvas blank() { return MemoryCanvas(kWidth, kHeight); }

// Rows count downwards, so a negative slope rises on the screen. kRising and kFalling cross near x
// = 209, y = 134.5.
const Path kRising = [](double x) { return 260 - 0.6 * x; };
const Path kFalling = [](double x) { return 30 + 0.5 * x; };
const Path kWave = [](double x) { return 150 + 60 * std::sin(x / 40); };

// Whether the view shows the colour within two rows of the path at x.
bool inked_near(PictureCanvas& view, const Path& y_at, int x) {
  const int y = static_cast<int>(std::lround(y_at(x)));
  for (int dy = -2; dy <= 2; ++dy) {
    if (kInk.is_curve(view.pixel(x, y + dy))) return true;
  }
  return false;
}

TEST(LineStyleTest, SolidAndDashedLinesCrossingAreToldApartAndTheDashesJoined) {
  struct Case {
    std::string name;
    Path solid;
    Path broken;
    double on;
    double off;
  };
  const std::vector<Case> cases = {
      {"dashed", kRising, kFalling, 8, 5},
      {"dotted", kFalling, kRising, 2, 3},
      {"long dashes over a wave", kRising, kWave, 14, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryCanvas canvas = blank();
    line(canvas, c.solid, 30, 370);
    line(canvas, c.broken, 30, 370, c.on, c.off);
    const std::optional<StyledLines> lines = split_by_style(canvas, kFrame, kInk);
    ASSERT_TRUE(lines);
    // The order matters as well as the styles: the indices 0 and 1 given to the views below stand
    // for the solid and the broken line.
    ASSERT_EQ(lines->styles, (std::vector<LineStyle>{LineStyle::Solid, LineStyle::Broken}));
    StyledLineCanvas solid(canvas, *lines, 0, kInk, LineView::Bridged);
    StyledLineCanvas broken(canvas, *lines, 1, kInk, LineView::Bridged);
    // Stops 10 pixels short of both ends of the drawn lines, so their end caps play no part.
    for (int x = 40; x <= 360; ++x) {
      SCOPED_TRACE(x);
      // Each line runs on through the crossing, its gaps and the other's pixels are gone.
      EXPECT_TRUE(inked_near(solid, c.solid, x));
      EXPECT_TRUE(inked_near(broken, c.broken, x));
      // Near a crossing, ink of one line legitimately lies within the two rows searched around the
      // other, so absence is checked only where they are well apart. For kRising and kFalling this
      // skips roughly x = 199 to 219.
      if (std::abs(c.solid(x) - c.broken(x)) > 12) {
        EXPECT_FALSE(inked_near(solid, c.broken, x));
        EXPECT_FALSE(inked_near(broken, c.solid, x));
      }
    }
  }
}

// A filled disc, or the outline of a square, of `half` pixels about (x, y).
void disc(MemoryCanvas& canvas, double x, double y, double half) {
  // The extra pixel on each side makes up for the truncated bounds; the distance test then
  // decides, giving a hard edge without grey.
  for (int py = static_cast<int>(y - half) - 1; py <= static_cast<int>(y + half) + 1; ++py) {
    for (int px = static_cast<int>(x - half) - 1; px <= static_cast<int>(x + half) + 1; ++px) {
      if (std::hypot(px - x, py - y) <= half) canvas.set_pixel(px, py, kBlack);
    }
  }
}

void square(MemoryCanvas& canvas, double x, double y, double half) {
  stroke(canvas, x - half, y - half, x + half, y - half);
  stroke(canvas, x + half, y - half, x + half, y + half);
  stroke(canvas, x + half, y + half, x - half, y + half);
  stroke(canvas, x - half, y + half, x - half, y - half);
}

TEST(LineStyleTest, SymbolsOnABrokenLineAreShownWithoutItsPieces) {
  MemoryCanvas canvas = blank();
  line(canvas, kRising, 30, 370);
  line(canvas, kFalling, 30, 370, 2, 4);
  // Both lines get symbols at the same x, 30 apart, which leaves a clear stretch of dots halfway
  // between neighbouring squares.
  for (int x = 45; x < 360; x += 30) {
    disc(canvas, x, kRising(x), 4);
    square(canvas, x, kFalling(x), 5);
  }
  const std::optional<StyledLines> lines = split_by_style(canvas, kFrame, kInk);
  ASSERT_TRUE(lines);
  StyledLineCanvas symbols(canvas, *lines, 1, kInk, LineView::Symbols);
  StyledLineCanvas bridged(canvas, *lines, 1, kInk, LineView::Bridged);
  StyledLineCanvas solid(canvas, *lines, 0, kInk, LineView::Symbols);
  for (int x = 45; x < 360; x += 30) {
    SCOPED_TRACE(x);
    const int y = static_cast<int>(std::lround(kFalling(x)));
    // The square's outline is its own; the dots between the squares are gone from its
    // symbols, and bridged for its line.
    EXPECT_TRUE(kInk.is_curve(symbols.pixel(x, y - 5)));
    EXPECT_FALSE(inked_near(symbols, kFalling, x + 15));
    EXPECT_TRUE(inked_near(bridged, kFalling, x + 15));
    EXPECT_TRUE(kInk.is_curve(solid.pixel(x, static_cast<int>(std::lround(kRising(x))))));
  }
}

TEST(LineStyleTest, StrokesThatAreNotSurelyASolidAndABrokenLineAreLeftWhole) {
  struct Case {
    std::string name;
    std::function<void(MemoryCanvas&)> draw;
  };
  const std::vector<Case> cases = {
      {"one solid line", [](MemoryCanvas& c) { line(c, kRising, 30, 370); }},
      {"two solid lines crossing",
       [](MemoryCanvas& c) {
         line(c, kRising, 30, 370);
         line(c, kFalling, 30, 370);
       }},
      {"a dashed line alone", [](MemoryCanvas& c) { line(c, kFalling, 30, 370, 8, 5); }},
      {"two dashed lines",
       [](MemoryCanvas& c) {
         line(c, kRising, 30, 370, 8, 5);
         line(c, kFalling, 30, 370, 3, 3);
       }},
      {"a solid line cut short a few times",
       [](MemoryCanvas& c) {
         // Pieces spanning 50 in x with gaps of 10: interrupted, yet far too long to pass for
         // dashes.
         for (int x = 30; x < 370; x += 60) line(c, kRising, x, x + 50);
       }},
      {"a word of regular glyphs beside a solid line",
       [](MemoryCanvas& c) {
         line(c, kRising, 30, 370);
         for (int x = 60; x < 120; x += 6) stroke(c, x, 60, x, 66);
       }},
      {"a line with pieces of every length",
       [](MemoryCanvas& c) {
         line(c, kRising, 30, 370);
         double x = 30;
         for (int k = 0; x < 360; ++k) {
           // Lengths run 3, 10, 17, 4 and so on, with gaps of 2, 7, 12, 6. No length recurs before
           // 20 pieces, which is more than fit here, so there is no common dash to find.
           const double length = 3 + (k * 7) % 20;
           line(c, kFalling, x, x + length);
           x += length + 2 + (k * 5) % 11;
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryCanvas canvas = blank();
    c.draw(canvas);
    EXPECT_FALSE(split_by_style(canvas, kFrame, kInk));
  }
}

// A legend's samples drawn at y = 20, 40, ... from x = 20, each `on` pixels drawn and `off`
// left (0 for solid), up to `length`, with a symbol in its middle, or none.
enum class Symbol { None, Disc, Square };

struct Sample {
  double on;
  double off;
  double length = 30;
  Symbol symbol = Symbol::None;
};

std::vector<PixelBox> draw_samples(MemoryCanvas& canvas, const std::vector<Sample>& samples) {
  std::vector<PixelBox> boxes;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double y = 20.0 + 20.0 * static_cast<double>(i);
    const Sample& s = samples[i];
    double last = 20;
    for (double x = 20; x < 20 + s.length; x += s.on + s.off) {
      // The last dash is cut at the sample's length: with 8 on and 4 off over 30, dashes start at
      // 20, 32 and 44, and the third ends at 50 instead of 52.
      const double end = s.on == 0 ? 20 + s.length : std::min(x + s.on, 20 + s.length);
      stroke(canvas, x, y, end, y);
      last = end;
      // A solid sample has a zero step, so the loop would never end without this.
      if (s.on == 0) break;
    }
    const double middle = 20 + s.length / 2;
    if (s.symbol == Symbol::Disc) disc(canvas, middle, y, 4);
    if (s.symbol == Symbol::Square) square(canvas, middle, y, 4);
    const int half = s.symbol == Symbol::None ? 2 : 5;
    // The box ends at the last ink, not at the nominal length. For 7 on and 10 off over 12, the
    // one dash ends at 27 and the box at 28, against 33 for a solid sample of that length.
    boxes.push_back(PixelBox{19, static_cast<int>(y) - half, static_cast<int>(last) + 1,
                             static_cast<int>(y) + half});
  }
  return boxes;
}

TEST(LineStyleTest, LegendSamplesShowWhichStyledLineTheyName) {
  struct Case {
    std::string name;
    std::vector<Sample> samples;
    std::optional<std::vector<std::size_t>> lines;  // of {Solid, Broken}
  };
  const std::vector<Case> cases = {
      {"solid, then dashed", {{0, 0}, {8, 4}}, std::vector<std::size_t>{0, 1}},
      {"dotted, then solid", {{2, 4}, {0, 0}}, std::vector<std::size_t>{1, 0}},
      // A short sample holds a single dash: it stops short of the solid one's length.
      {"one dash shorter than the solid",
       {{0, 0, 12}, {7, 10, 12}},
       std::vector<std::size_t>{0, 1}},
      {"symbols on a solid and a dotted line",
       {{0, 0, 30, Symbol::Disc}, {2, 4, 30, Symbol::Square}},
       std::vector<std::size_t>{0, 1}},
      {"two solid", {{0, 0}, {0, 0}}, std::nullopt},
      {"two dashed", {{8, 4}, {2, 4}}, std::nullopt},
      {"three samples for two lines", {{0, 0}, {8, 4}, {2, 4}}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryCanvas canvas = blank();
    const std::vector<PixelBox> boxes = draw_samples(canvas, c.samples);
    // The expected value gives, in sample order, the index of the line named, so dotted then solid
    // yields {1, 0}. Samples that repeat a style or outnumber the lines must give no match at all.
    EXPECT_EQ(
        lines_of_samples({LineStyle::Solid, LineStyle::Broken}, sample_styles(canvas, boxes, kInk)),
        c.lines);
  }
}

TEST(LineStyleTest, AnEmptySampleShowsNoStyle) {
  MemoryCanvas canvas = blank();
  const std::vector<std::optional<LineStyle>> styles =
      sample_styles(canvas, {PixelBox{20, 20, 50, 24}}, kInk);
  // The box still gets its entry, holding no value, so results stay in step with the boxes passed
  // in.
  ASSERT_EQ(styles.size(), 1u);
  EXPECT_FALSE(styles.front());
}

}  // namespace
}  // namespace trazel
