#include "figure/plot_area/turn_finder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "engine/memory_canvas.h"
#include "figure/plot_area/frame_finder.h"
#include "figure/plot_area/straighten.h"
#include "platform/bitmap_canvas.h"
#include "platform/file_bytes.h"
#include "platform/jpeg_reader.h"

namespace trazel {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;
const PlotFrame kBox{{40, 30}, {280, 200}};
constexpr Color kGreen = make_color(0x2E, 0x8B, 0x57);

// How much of a one-pixel line along a whole row (or column) at `line` covers `at`.
double on_line(double at, int line) { return std::abs(at - line) < 0.5 ? 1.0 : 0.0; }

// The chart as printed, at a place between pixels: a black box, grey gridlines and a green
// curve; the darkness of each, or nothing.
struct Ink {
  double black = 0;
  double grid = 0;
  double curve = 0;
};

Ink chart_at(double u, double v) {
  Ink ink;
  const bool inside_x = u > kBox.upper.x - 0.5 && u < kBox.lower.x + 0.5;
  const bool inside_y = v > kBox.upper.y - 0.5 && v < kBox.lower.y + 0.5;
  if (inside_x) ink.black += on_line(v, kBox.upper.y) + on_line(v, kBox.lower.y);
  if (inside_y) ink.black += on_line(u, kBox.upper.x) + on_line(u, kBox.lower.x);
  if (inside_x && inside_y) {
    for (int x = 80; x < 280; x += 40) ink.grid += on_line(u, x);
    for (int y = 70; y < 200; y += 40) ink.grid += on_line(v, y);
    const double curve = 115 + 60 * std::sin((u - 40) / 40);
    ink.curve = std::abs(v - curve) < 1.0 ? 1.0 : 0.0;
  }
  return ink;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The place of the print that a turn about the picture's middle, rows along `rows` degrees
// and columns along `columns`, brought to (x, y).
Place printed_place(double rows, double columns, double x, double y) {
  const double a = radians(rows);
  const double b = radians(columns);
  const double cx = (kWidth - 1) / 2.0;
  const double cy = (kHeight - 1) / 2.0;
  const double det = std::cos(a) * std::cos(b) + std::sin(a) * std::sin(b);
  const double dx = x - cx;
  const double dy = y - cy;
  return Place{cx + (std::cos(b) * dx + std::sin(b) * dy) / det,
               cy + (-std::sin(a) * dx + std::cos(a) * dy) / det};
}

// The chart turned, each pixel the mean of 4 x 4 samples of the print, as a scanner blurs
// edges.
MemoryCanvas turned_chart(double rows, double columns) {
  MemoryCanvas canvas(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      double r = 0;
      double g = 0;
      double bl = 0;
      for (int i = 0; i < 16; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        const Place print = printed_place(rows, columns, x + (column + 0.5) / 4.0 - 0.5,
                                          y + (row + 0.5) / 4.0 - 0.5);
        const Ink ink = chart_at(print.x, print.y);
        Color colour = kWhite;
        if (ink.curve > 0) {
          colour = kGreen;
        } else if (ink.black > 0) {
          colour = kBlack;
        } else if (ink.grid > 0) {
          colour = make_color(0xB0, 0xB0, 0xB0);
        }
        r += red_of(colour) / 16.0;
        g += green_of(colour) / 16.0;
        bl += blue_of(colour) / 16.0;
      }
      canvas.set_pixel(x, y,
                       make_color(int(std::lround(r)), int(std::lround(g)), int(std::lround(bl))));
    }
  }
  return canvas;
}

double drift(double degrees, int extent) { return std::abs(std::tan(radians(degrees))) * extent; }

struct TurnCase {
  double rows;
  double columns;
};

class TurnedChart : public testing::TestWithParam<TurnCase> {};

TEST_P(TurnedChart, FindsTheTurnAndStraightensTheBoxBack) {
  MemoryCanvas canvas = turned_chart(GetParam().rows, GetParam().columns);
  const std::optional<Turn> turn = find_turn(canvas, kWidth, kHeight);
  ASSERT_TRUE(turn);
  // Close enough that the lines left drift by less than a pixel across the picture.
  EXPECT_LT(drift(turn->rows_degrees - GetParam().rows, kWidth), 1.0);
  EXPECT_LT(drift(turn->columns_degrees - GetParam().columns, kHeight), 1.0);

  MemoryCanvas straight = straighten(canvas, kWidth, kHeight, *turn);
  const std::optional<PlotFrame> frame = find_plot_frame(straight, kWidth, kHeight);
  ASSERT_TRUE(frame);
  EXPECT_NEAR(frame->upper.x, kBox.upper.x, 1);
  EXPECT_NEAR(frame->upper.y, kBox.upper.y, 1);
  EXPECT_NEAR(frame->lower.x, kBox.lower.x, 1);
  EXPECT_NEAR(frame->lower.y, kBox.lower.y, 1);
  // Nothing is left turned: the straightened picture holds no turn of its own.
  EXPECT_FALSE(find_turn(straight, kWidth, kHeight));
}

INSTANTIATE_TEST_SUITE_P(BothWaysAndSheared, TurnedChart,
                         testing::Values(TurnCase{0.5, 0.5}, TurnCase{-0.5, -0.5},
                                         TurnCase{2.0, 2.0}, TurnCase{-3.3, -3.3},
                                         TurnCase{4.0, 4.0}, TurnCase{1.2, 2.0},
                                         TurnCase{-2.5, -1.7}, TurnCase{0.0, 0.8}));

TEST(FindTurn, LeavesAStraightChartAlone) {
  // Drawn straight, and turned too little for a line to drift by a pixel across the picture.
  for (const double degrees : {0.0, 0.1, -0.1}) {
    MemoryCanvas canvas = turned_chart(degrees, degrees);
    EXPECT_FALSE(find_turn(canvas, kWidth, kHeight)) << degrees;
  }
}

TEST(FindTurn, FindsNothingWithoutLongLines) {
  MemoryCanvas blank(kWidth, kHeight);
  EXPECT_FALSE(find_turn(blank, kWidth, kHeight));
  // A picture of speckles, as a photo's texture, and a short turned stroke: no long line.
  MemoryCanvas speckled(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      if ((x * 7 + y * 13) % 5 == 0) speckled.set_pixel(x, y, kBlack);
    }
  }
  for (int x = 100; x < 160; ++x) speckled.set_pixel(x, 100 + x / 20, kBlack);
  EXPECT_FALSE(find_turn(speckled, kWidth, kHeight));
}

TEST(FindTurn, TakesTheRowsTurnForColumnsWithoutALine) {
  // Only the rows' lines: a box's top and bottom with no sides.
  MemoryCanvas rows_only(kWidth, kHeight);
  const double slope = std::tan(radians(1.5));
  for (int x = 20; x < 300; ++x) {
    for (const int y : {60, 180}) {
      rows_only.set_pixel(x, static_cast<int>(std::lround(y + (x - 160) * slope)), kBlack);
    }
  }
  const std::optional<Turn> turn = find_turn(rows_only, kWidth, kHeight);
  ASSERT_TRUE(turn);
  EXPECT_NEAR(turn->rows_degrees, 1.5, 0.03);
  EXPECT_EQ(turn->columns_degrees, turn->rows_degrees);
}

TEST(Straighten, FillsWhatTheTurnBroughtInWithWhite) {
  MemoryCanvas black(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) black.set_pixel(x, y, kBlack);
  }
  MemoryCanvas straight = straighten(black, kWidth, kHeight, Turn{3.0, 3.0});
  EXPECT_EQ(straight.pixel(0, 0), kWhite);
  EXPECT_EQ(straight.pixel(kWidth - 1, kHeight - 1), kWhite);
  EXPECT_EQ(straight.pixel(kWidth / 2, kHeight / 2), kBlack);
}

TEST(Straightening, ItsTwoMapsUndoEachOther) {
  const Turn turns[] = {{0.5, 0.5}, {-3.3, -3.3}, {1.2, 2.0}, {-2.5, -1.7}, {0.0, 0.8}};
  const Place places[] = {{0, 0}, {319, 239}, {159.5, 119.5}, {40.25, 210.75}, {-12, 400}};
  for (const Turn& turn : turns) {
    const Straightening map(kWidth, kHeight, turn);
    for (const Place& place : places) {
      const Place there = map.given(place);
      const Place back = map.straight(there);
      EXPECT_NEAR(back.x, place.x, 1e-9) << turn.rows_degrees << " " << turn.columns_degrees;
      EXPECT_NEAR(back.y, place.y, 1e-9) << turn.rows_degrees << " " << turn.columns_degrees;
      const Place forth = map.given(map.straight(place));
      EXPECT_NEAR(forth.x, place.x, 1e-9);
      EXPECT_NEAR(forth.y, place.y, 1e-9);
    }
  }
}

TEST(Straightening, TheStraightBoxsCornersLieOnTheTurnedBoxsCorners) {
  for (const TurnCase turned : {TurnCase{1.2, 2.0}, TurnCase{-2.5, -1.7}, TurnCase{3.0, 3.0}}) {
    SCOPED_TRACE(std::to_string(turned.rows) + " " + std::to_string(turned.columns));
    MemoryCanvas canvas = turned_chart(turned.rows, turned.columns);
    const std::optional<Turn> turn = find_turn(canvas, kWidth, kHeight);
    ASSERT_TRUE(turn);
    MemoryCanvas straight = straighten(canvas, kWidth, kHeight, *turn);
    const std::optional<PlotFrame> frame = find_plot_frame(straight, kWidth, kHeight);
    ASSERT_TRUE(frame);
    const Straightening map(kWidth, kHeight, *turn);
    for (const PixelPoint corner : {frame->upper, PixelPoint{frame->lower.x, frame->upper.y},
                                    frame->lower, PixelPoint{frame->upper.x, frame->lower.y}}) {
      const Place given =
          map.given(Place{static_cast<double>(corner.x), static_cast<double>(corner.y)});
      // Where the print was at that place of the turned picture: the box's own corner.
      const Place print = printed_place(turned.rows, turned.columns, given.x, given.y);
      const bool left = corner.x == frame->upper.x;
      const bool top = corner.y == frame->upper.y;
      EXPECT_NEAR(print.x, left ? kBox.upper.x : kBox.lower.x, 1.0);
      EXPECT_NEAR(print.y, top ? kBox.upper.y : kBox.lower.y, 1.0);
    }
  }
}

// A chart that another program drew, as a JPEG, read by the platform's decoder.
Bitmap corpus_picture(const std::string& path) {
  return decode_jpeg(read_file_bytes(std::string(TRAZEL_SOURCE_DIR) + "/tests/charts/" + path));
}

TEST(FindTurn, OnChartsOfOtherPrograms) {
  // Straight charts keep their exact pixels, so the tool's output stays as it was.
  for (const char* path :
       {"others/matplotlib_styles/bmh_logx_q85.jpg", "others/r_base/default_wave_q75.jpg"}) {
    Bitmap picture = corpus_picture(path);
    BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
    EXPECT_FALSE(find_turn(canvas, picture.width, picture.height)) << path;
  }
  // A scan of one of them, turned by -2.4 degrees after its columns were sheared by 0.6.
  Bitmap scan = corpus_picture("scans/octave/qt_default_two_scan.jpg");
  BitmapCanvas canvas(scan.pixels.data(), scan.width, scan.height, scan.width);
  const std::optional<Turn> turn = find_turn(canvas, scan.width, scan.height);
  ASSERT_TRUE(turn);
  EXPECT_NEAR(turn->rows_degrees, -2.4, 0.05);
  EXPECT_NEAR(turn->columns_degrees, -1.8, 0.05);
}

}  // namespace
}  // namespace trazel
