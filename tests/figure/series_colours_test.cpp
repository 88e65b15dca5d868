#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/series/series_colours.h"

namespace trazel {
namespace {

constexpr int kSize = 300;
const PlotFrame kFrame{{10, 10}, {kSize - 11, kSize - 11}};

constexpr Color kRed = make_color(0xC0, 0x39, 0x2B);
constexpr Color kBlue = make_color(0x1F, 0x77, 0xB4);
constexpr Color kGreen = make_color(0x2C, 0xA0, 0x2C);
constexpr Color kPanel = make_color(0xEB, 0xEB, 0xEB);
constexpr Color kLightGrey = make_color(0xD3, 0xD3, 0xD3);
constexpr Color kDarkGrey = make_color(0x33, 0x33, 0x33);

Color mix(Color over, Color under, double share) {
  const auto channel = [share](int a, int b) {
    return static_cast<int>(std::lround(b + (a - b) * share));
  };
  return make_color(channel(red_of(over), red_of(under)), channel(green_of(over), green_of(under)),
                    channel(blue_of(over), blue_of(under)));
}

// A picture with the frame drawn black, the inside filled with `background`.
MemoryCanvas picture(Color background) {
  MemoryCanvas canvas(kSize, kSize);
  for (int y = kFrame.upper.y; y <= kFrame.lower.y; ++y) {
    for (int x = kFrame.upper.x; x <= kFrame.lower.x; ++x) {
      const bool edge =
          x == kFrame.upper.x || x == kFrame.lower.x || y == kFrame.upper.y || y == kFrame.lower.y;
      canvas.set_pixel(x, y, edge ? kBlack : background);
    }
  }
  return canvas;
}

// Covers each pixel near the segment for the share of it that a stroke `width` wide takes,
// as an anti-aliasing renderer does.
void stroke(MemoryCanvas& canvas, double x0, double y0, double x1, double y1, double width,
            Color colour) {
  const double reach = width / 2 + 1;
  for (int y = static_cast<int>(std::min(y0, y1) - reach);
       y <= static_cast<int>(std::max(y0, y1) + reach); ++y) {
    for (int x = static_cast<int>(std::min(x0, x1) - reach);
         x <= static_cast<int>(std::max(x0, x1) + reach); ++x) {
      const double dx = x1 - x0;
      const double dy = y1 - y0;
      const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
      const double d = std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
      const double share = std::clamp(width / 2 + 0.5 - d, 0.0, 1.0);
      if (share > 0) canvas.set_pixel(x, y, mix(colour, canvas.pixel(x, y), share));
    }
  }
}

// A wave across the inside, at `level` (a share of the height from the top).
void wave(MemoryCanvas& canvas, Color colour, double level, double phase, double width = 1.5) {
  const double top = kFrame.upper.y + level * (kFrame.lower.y - kFrame.upper.y);
  const auto y_at = [&](double x) { return top + 40 * std::sin(x / 23.0 + phase); };
  for (double x = kFrame.upper.x + 2; x < kFrame.lower.x - 4; x += 2) {
    stroke(canvas, x, y_at(x), x + 2, y_at(x + 2), width, colour);
  }
}

// Gridlines every 40 pixels both ways, `dash` pixels on and off (0 for solid).
void gridlines(MemoryCanvas& canvas, Color colour, int dash = 0) {
  for (int at = kFrame.upper.x + 30; at < kFrame.lower.x; at += 40) {
    for (int along = kFrame.upper.y + 1; along < kFrame.lower.y; ++along) {
      if (dash > 0 && (along / dash) % 2 == 1) continue;
      canvas.set_pixel(at, along, colour);
      canvas.set_pixel(along, at, colour);
    }
  }
}

// Letter-like shapes of different sizes in a line from (x, y): a note's text.
void text(MemoryCanvas& canvas, int x, int y, Color colour) {
  const int widths[] = {5, 3, 6, 4, 7, 2, 5};
  const int heights[] = {9, 7, 9, 12, 7, 9, 7};
  for (std::size_t i = 0; i < std::size(widths); ++i) {
    for (int dy = 0; dy < heights[i]; ++dy) {
      for (int dx = 0; dx < widths[i]; ++dx) {
        const bool stem = dx == 0 || dy == 0 || (i % 2 == 0 && dy == heights[i] - 1);
        if (stem) canvas.set_pixel(x + dx, y + 12 - heights[i] + dy, colour);
      }
    }
    x += widths[i] + 2;
  }
}

std::vector<Color> colours_of(MemoryCanvas& canvas, Color background,
                              const std::vector<PixelBox>& left_out = {}) {
  std::vector<Color> colours;
  for (const SeriesColour& s : series_colours(canvas, kFrame, background, left_out)) {
    colours.push_back(s.colour);
  }
  return colours;
}

std::string text_of(const std::vector<Color>& colours) {
  std::string text;
  for (const Color c : colours) {
    char part[8];
    std::snprintf(part, sizeof part, "%06x ", c);
    text += part;
  }
  return text;
}

TEST(SeriesColours, FindsEachLinesFullColourNotItsBlendsNorTheGrid) {
  const struct {
    const char* what;
    Color background;
    Color grid;
    int dash;
  } cases[] = {
      {"over white, light grey grid", kWhite, kLightGrey, 0},
      {"over white, dotted grid", kWhite, kLightGrey, 2},
      {"over white, dashed grid", kWhite, make_color(0xB0, 0xB0, 0xB0), 5},
      {"over a grey panel, white grid", kPanel, kWhite, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = picture(c.background);
    gridlines(canvas, c.grid, c.dash);
    // The widest stroke holds the most pixels.
    wave(canvas, kRed, 0.25, 0, 3);
    wave(canvas, kBlue, 0.5, 1, 2);
    wave(canvas, kGreen, 0.75, 2, 1.2);
    EXPECT_EQ(text_of(colours_of(canvas, c.background)), text_of({kRed, kBlue, kGreen}));
  }
}

TEST(SeriesColours, ABlackLineIsASeriesTheTextAndTheGreyGridAreNot) {
  MemoryCanvas canvas = picture(kWhite);
  gridlines(canvas, kLightGrey);
  wave(canvas, kBlack, 0.5, 0);
  text(canvas, 60, 30, kBlack);
  text(canvas, 150, 240, kDarkGrey);
  EXPECT_EQ(text_of(colours_of(canvas, kWhite)), text_of({kBlack}));
}

TEST(SeriesColours, TextTicksAndStraightLinesAloneAreNoSeries) {
  MemoryCanvas canvas = picture(kWhite);
  text(canvas, 60, 30, kBlack);
  text(canvas, 60, 200, kBlack);
  text(canvas, 180, 120, kBlack);
  // Ticks drawn in from the frame, a red reference line across and a short flat blue one.
  for (int x = 30; x < kSize - 30; x += 25) {
    for (int y = kFrame.lower.y - 6; y < kFrame.lower.y; ++y) canvas.set_pixel(x, y, kBlack);
  }
  stroke(canvas, kFrame.upper.x + 1, 150.5, kFrame.lower.x - 1, 150.5, 2, kRed);
  stroke(canvas, 60, 90, 140, 90, 2, kBlue);
  EXPECT_TRUE(colours_of(canvas, kWhite).empty()) << text_of(colours_of(canvas, kWhite));
}

TEST(SeriesColours, CrossingLinesLeaveNoSeriesOfTheirBlends) {
  MemoryCanvas canvas = picture(kWhite);
  // Steep waves cross each other many times.
  wave(canvas, kRed, 0.5, 0, 2.5);
  wave(canvas, kBlue, 0.5, 3.14, 2.5);
  std::vector<Color> found = colours_of(canvas, kWhite);
  std::sort(found.begin(), found.end());
  std::vector<Color> both{kRed, kBlue};
  std::sort(both.begin(), both.end());
  EXPECT_EQ(text_of(found), text_of(both));
}

TEST(SeriesColours, AStrokesOffHueHaloBelongsToIt) {
  // A lossy copy smears a thin stroke's hue into a ring of greyish pixels around it: no
  // blends of its colour with the background, yet no series of their own.
  MemoryCanvas canvas = picture(kWhite);
  wave(canvas, kRed, 0.5, 0, 3);
  const Color halo = make_color(0xC8, 0xB4, 0xB8);
  MemoryCanvas drawn = canvas;
  for (int y = kFrame.upper.y + 2; y < kFrame.lower.y - 1; ++y) {
    for (int x = kFrame.upper.x + 2; x < kFrame.lower.x - 1; ++x) {
      if (drawn.pixel(x, y) != kWhite) continue;
      const bool beside = drawn.pixel(x - 1, y) != kWhite || drawn.pixel(x + 1, y) != kWhite ||
                          drawn.pixel(x, y - 1) != kWhite || drawn.pixel(x, y + 1) != kWhite;
      if (beside) canvas.set_pixel(x, y, halo);
    }
  }
  EXPECT_EQ(text_of(colours_of(canvas, kWhite)), text_of({kRed}));
}

TEST(SeriesColours, ColoursTooNearToTellApartAreOneSeries) {
  MemoryCanvas canvas = picture(kWhite);
  wave(canvas, kRed, 0.3, 0, 2.5);
  wave(canvas, kRed + make_color(4, 3, 0), 0.7, 1, 2.5);
  EXPECT_EQ(colours_of(canvas, kWhite).size(), 1u) << text_of(colours_of(canvas, kWhite));
}

TEST(SeriesColours, NoiseLeavesTheColoursAndAddsNone) {
  MemoryCanvas canvas = picture(kWhite);
  gridlines(canvas, kLightGrey);
  wave(canvas, kRed, 0.3, 0, 3);
  wave(canvas, kBlue, 0.7, 1, 3);
  // A lossy copy's noise: every pixel off by up to 6 units a channel, no two alike.
  unsigned state = 12345;
  const auto noise = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) % 13) - 6;
  };
  for (int y = kFrame.upper.y + 1; y < kFrame.lower.y; ++y) {
    for (int x = kFrame.upper.x + 1; x < kFrame.lower.x; ++x) {
      const Color c = canvas.pixel(x, y);
      canvas.set_pixel(x, y,
                       make_color(std::clamp(red_of(c) + noise(), 0, 255),
                                  std::clamp(green_of(c) + noise(), 0, 255),
                                  std::clamp(blue_of(c) + noise(), 0, 255)));
    }
  }
  const std::vector<Color> found = colours_of(canvas, kWhite);
  ASSERT_EQ(found.size(), 2u) << text_of(found);
  const auto near = [](Color a, Color b) {
    return std::abs(red_of(a) - red_of(b)) <= 8 && std::abs(green_of(a) - green_of(b)) <= 8 &&
           std::abs(blue_of(a) - blue_of(b)) <= 8;
  };
  EXPECT_TRUE(near(found[0], kRed) || near(found[1], kRed)) << text_of(found);
  EXPECT_TRUE(near(found[0], kBlue) || near(found[1], kBlue)) << text_of(found);
}

TEST(SeriesColours, MarkersOfOneSizeSpreadOverTheAreaAreASeries) {
  MemoryCanvas canvas = picture(kWhite);
  for (int i = 0; i < 12; ++i) {
    const double x = 30 + 20 * i + 0.3 * i;
    const double y = 250 - 15 * i - 0.4 * i;
    stroke(canvas, x, y, x + 0.01, y, 6, kBlue);
  }
  text(canvas, 40, 30, kBlack);
  EXPECT_EQ(text_of(colours_of(canvas, kWhite)), text_of({kBlue}));
}

// kRed as a JPEG copy leaves it in a thin line: its luma, less than half its chroma.
constexpr Color kWashedRed = make_color(0x8B, 0x4E, 0x48);

TEST(SeriesColours, AWashedLineThroughMarkersOfItsInkIsTheirSeries) {
  MemoryCanvas canvas = picture(kWhite);
  const auto y_at = [](double x) { return 250 - 0.7 * (x - 30); };
  stroke(canvas, 30, y_at(30), 270, y_at(270), 2, kWashedRed);
  for (int i = 0; i < 12; ++i) {
    const double x = 30 + 20 * i;
    stroke(canvas, x, y_at(x), x + 0.01, y_at(x), 6, kRed);
  }
  EXPECT_EQ(text_of(colours_of(canvas, kWhite)), text_of({kRed}));
}

// What a lossy copy does to the chroma: each pixel keeps its luma, but the chroma of every
// block of `block` x `block` pixels inside the frame is their mean.
void spread_chroma(MemoryCanvas& canvas, int block) {
  const auto ycc = [](Color c) {
    const double r = red_of(c);
    const double g = green_of(c);
    const double b = blue_of(c);
    return std::array<double, 3>{0.299 * r + 0.587 * g + 0.114 * b,
                                 -0.168736 * r - 0.331264 * g + 0.5 * b,
                                 0.5 * r - 0.418688 * g - 0.081312 * b};
  };
  const auto channel = [](double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
  };
  for (int top = kFrame.upper.y + 1; top + block < kFrame.lower.y; top += block) {
    for (int left = kFrame.upper.x + 1; left + block < kFrame.lower.x; left += block) {
      double cb = 0;
      double cr = 0;
      for (int y = top; y < top + block; ++y) {
        for (int x = left; x < left + block; ++x) {
          cb += ycc(canvas.pixel(x, y))[1];
          cr += ycc(canvas.pixel(x, y))[2];
        }
      }
      cb /= block * block;
      cr /= block * block;
      for (int y = top; y < top + block; ++y) {
        for (int x = left; x < left + block; ++x) {
          const double luma = ycc(canvas.pixel(x, y))[0];
          canvas.set_pixel(
              x, y,
              make_color(channel(luma + 1.402 * cr), channel(luma - 0.344136 * cb - 0.714136 * cr),
                         channel(luma + 1.772 * cb)));
        }
      }
    }
  }
}

TEST(SeriesColours, AThinLinesColourIsReadFromTheChromaALossyCopySpreadAroundIt) {
  // A thin line's pixels keep under half its chroma, the rest lies in the pixels around it;
  // a thick one's core keeps its own. On a light panel and on a dark one.
  const struct {
    Color background;
    Color line;
    double width;
  } cases[] = {
      {kPanel, kBlue, 1.5},
      {kPanel, kBlue, 6},
      {make_color(0x40, 0x40, 0x40), make_color(0xE6, 0x9F, 0x00), 1.5},
  };
  for (const auto& one : cases) {
    SCOPED_TRACE(text_of({one.background, one.line}) + std::to_string(one.width));
    MemoryCanvas canvas = picture(one.background);
    wave(canvas, one.line, 0.5, 0, one.width);
    spread_chroma(canvas, 4);
    const std::vector<Color> found = colours_of(canvas, one.background);
    ASSERT_EQ(found.size(), 1u) << text_of(found);
    const auto near = [](Color a, Color b) {
      return std::abs(red_of(a) - red_of(b)) <= 16 && std::abs(green_of(a) - green_of(b)) <= 16 &&
             std::abs(blue_of(a) - blue_of(b)) <= 16;
    };
    EXPECT_TRUE(near(found.front(), one.line)) << text_of(found);
  }
}

// Sets the background's pixels from `inner` to `outer` pixels off (x, y).
void ring(MemoryCanvas& canvas, double x, double y, double inner, double outer, Color colour) {
  for (int py = static_cast<int>(y - outer) - 1; py <= static_cast<int>(y + outer) + 1; ++py) {
    for (int px = static_cast<int>(x - outer) - 1; px <= static_cast<int>(x + outer) + 1; ++px) {
      const double d = std::hypot(px - x, py - y);
      if (d > inner && d <= outer && canvas.pixel(px, py) == kWhite)
        canvas.set_pixel(px, py, colour);
    }
  }
}

TEST(SeriesColours, MarkersInALossyCopyAreOneSeriesOfTheirInk) {
  // kBlue as a JPEG copy leaves it in a small symbol: its luma, two fifths of its chroma.
  const Color washed_blue = make_color(0x48, 0x6B, 0x84);
  const struct {
    const char* what;
    std::function<void(MemoryCanvas&, double x, double y)> draw;
  } cases[] = {
      {"a darker ring round each, farther from the background",
       [](MemoryCanvas& c, double x, double y) {
         stroke(c, x, y, x + 0.01, y, 8, kBlue);
         ring(c, x, y, 4.6, 5.6, make_color(0x30, 0x60, 0x88));
       }},
      {"a pale ring of another hue round each, of more pixels",
       [](MemoryCanvas& c, double x, double y) {
         stroke(c, x, y, x + 0.01, y, 6, kBlue);
         ring(c, x, y, 3.6, 6, make_color(0xD0, 0xE0, 0xC8));
       }},
      {"washed, the ink kept in the middle only",
       [&](MemoryCanvas& c, double x, double y) {
         const int left = static_cast<int>(x);
         const int top = static_cast<int>(y);
         for (int dy = -2; dy <= 2; ++dy) {
           for (int dx = -2; dx <= 2; ++dx) {
             const bool middle = dx >= 0 && dx <= 1 && dy >= 0 && dy <= 1;
             c.set_pixel(left + dx, top + dy, middle ? kBlue : washed_blue);
           }
         }
       }},
      {"specks of the ink between them",
       [](MemoryCanvas& c, double x, double y) {
         stroke(c, x, y, x + 0.01, y, 8, kBlue);
         for (int dy = 0; dy < 3; ++dy) {
           for (int dx = 0; dx < 2; ++dx) c.set_pixel(static_cast<int>(x) + 9 + dx, 40 + dy, kBlue);
         }
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = picture(kWhite);
    for (int i = 0; i < 12; ++i) c.draw(canvas, 30 + 20 * i + 0.3 * i, 250 - 15 * i - 0.4 * i);
    EXPECT_EQ(text_of(colours_of(canvas, kWhite)), text_of({kBlue}));
  }
}

TEST(SeriesColours, TwoLinesOfOneHueAndLumaStayTwo) {
  // A palette's red and brown: the brown is no washed red when both are lines that cross.
  MemoryCanvas canvas = picture(kWhite);
  wave(canvas, kRed, 0.35, 0);
  wave(canvas, kWashedRed, 0.55, 3.1);
  const std::vector<Color> found = colours_of(canvas, kWhite);
  ASSERT_EQ(found.size(), 2u) << text_of(found);
  EXPECT_EQ(text_of({std::min(found[0], found[1]), std::max(found[0], found[1])}),
            text_of({std::min(kRed, kWashedRed), std::max(kRed, kWashedRed)}));
}

TEST(SeriesColours, ALegendLeftOutIsNotLookedAt) {
  MemoryCanvas canvas = picture(kWhite);
  wave(canvas, kRed, 0.6, 0, 2);
  // A legend: a frame with a sample of a series that is not plotted and its name.
  const PixelBox legend{180, 20, 280, 60};
  for (int x = legend.left; x <= legend.right; ++x) {
    canvas.set_pixel(x, legend.top, kBlack);
    canvas.set_pixel(x, legend.bottom, kBlack);
  }
  for (int y = legend.top; y <= legend.bottom; ++y) {
    canvas.set_pixel(legend.left, y, kBlack);
    canvas.set_pixel(legend.right, y, kBlack);
  }
  stroke(canvas, 190, 40, 215, 40, 2, kBlue);
  text(canvas, 222, 34, kBlack);
  EXPECT_EQ(text_of(colours_of(canvas, kWhite, {legend})), text_of({kRed}));
}

TEST(SeriesColours, NothingInsideAFrameWithoutInside) {
  MemoryCanvas canvas = picture(kWhite);
  wave(canvas, kRed, 0.5, 0);
  EXPECT_TRUE(series_colours(canvas, PlotFrame{{10, 10}, {11, 200}}, kWhite, {}).empty());
  EXPECT_TRUE(series_colours(canvas, kFrame, kWhite, {PixelBox{0, 0, kSize, kSize}}).empty());
}

}  // namespace
}  // namespace trazel
