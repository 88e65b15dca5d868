#include "tools/trazel-trace/hidden_stretches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/memory_canvas.h"

namespace trazel {
namespace {

constexpr Color kRed = make_color(0xD6, 0x27, 0x28);
constexpr Color kBlue = make_color(0x1F, 0x77, 0xB4);
constexpr double kTolerance = 5;
const PlotFrame kFrame{PixelPoint{2, 2}, PixelPoint{117, 57}};

// A white plot with strokes three rows deep, and the red line's points every five columns
// where it shows.
class HiddenStretches : public ::testing::Test {
 protected:
  HiddenStretches() {
    for (int x = 0; x < 120; ++x) {
      for (int y = 0; y < 60; ++y) canvas_.set_pixel(x, y, kWhite);
    }
  }

  void stroke(Color colour, int from, int to, const std::function<double(int)>& row) {
    for (int x = from; x <= to; ++x) {
      const int centre = static_cast<int>(std::lround(row(x)));
      for (int y = centre - 1; y <= centre + 1; ++y) canvas_.set_pixel(x, y, colour);
    }
  }

  std::vector<SeriesPoint> red_points(const std::vector<int>& columns,
                                      const std::function<double(int)>& row) {
    std::vector<SeriesPoint> points;
    for (const int x : columns) {
      if (canvas_.pixel(x, static_cast<int>(std::lround(row(x)))) != kRed) continue;
      points.push_back(SeriesPoint{static_cast<double>(x), row(x), {}});
    }
    return points;
  }

  // `lossy`: the canvas stands for a JPEG copy.
  std::vector<SeriesPoint> filled(const std::vector<SeriesPoint>& points, const Covers& covers,
                                  bool lossy = false) {
    const StrokeColour red(kRed, kWhite, kTolerance);
    return with_hidden_stretches(canvas_, lossy, red, covers, kFrame, points,
                                 [](double c, double r) {
                                   return MappedPoint{static_cast<float>(c), static_cast<float>(r)};
                                 });
  }

  Covers blue_covers(std::vector<PixelBox> boxes = {}) {
    return Covers{{StrokeColour(kBlue, kWhite, kTolerance)}, std::move(boxes)};
  }

  static std::vector<int> every_fifth(int from, int to) {
    std::vector<int> columns;
    for (int x = from; x <= to; x += 5) columns.push_back(x);
    return columns;
  }

  MemoryCanvas canvas_{120, 60};
};

double flat(int) { return 30; }

// A stretch the red line's data spans but something hides: bridged on its straight way, a
// point every five columns, each flagged; over the plain background it stays a gap.
TEST_F(HiddenStretches, AHiddenStretchIsBridgedAndAGapOverTheBackgroundIsNot) {
  struct Case {
    const char* what;
    bool blue_over_it;
    std::vector<PixelBox> boxes;
    bool bridged;
  };
  const std::vector<Case> cases = {
      {"under a legend's box", false, {PixelBox{41, 20, 79, 40}}, true},
      {"under another series", true, {}, true},
      {"over the background", false, {}, false},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    canvas_ = MemoryCanvas(120, 60);
    for (int x = 0; x < 120; ++x) {
      for (int y = 0; y < 60; ++y) canvas_.set_pixel(x, y, kWhite);
    }
    stroke(kRed, 5, 40, flat);
    stroke(kRed, 80, 115, flat);
    if (one.blue_over_it) stroke(kBlue, 41, 79, flat);
    const std::vector<SeriesPoint> points =
        filled(red_points(every_fifth(5, 115), flat), blue_covers(one.boxes));
    std::vector<double> bridged;
    for (const SeriesPoint& point : points) {
      if (point.bridged) {
        bridged.push_back(point.column);
        EXPECT_DOUBLE_EQ(point.row, 30);
      }
    }
    if (one.bridged) {
      EXPECT_EQ(bridged, (std::vector<double>{45, 50, 55, 60, 65, 70, 75}));
    } else {
      EXPECT_TRUE(bridged.empty());
    }
  }
}

// The red line's data starts at the frame's edge, under the blue line drawn over it; it shows
// from column 60 on, parting from the blue gradually: its start is read along the blue.
TEST_F(HiddenStretches, AStartHiddenUnderAnotherSeriesIsExtendedAlongIt) {
  const auto red_row = [](int x) { return 27 - 0.1 * (x - 60); };
  stroke(kRed, 60, 115, red_row);
  stroke(kBlue, 5, 115, flat);
  const std::vector<SeriesPoint> points =
      filled(red_points(every_fifth(60, 115), red_row), blue_covers());
  ASSERT_FALSE(points.empty());
  EXPECT_LE(points.front().column, 10);
  for (const SeriesPoint& point : points) {
    if (point.column >= 60) continue;
    EXPECT_TRUE(point.bridged) << point.column;
    EXPECT_DOUBLE_EQ(point.row, 30) << point.column;
  }
}

// The red line's data starts at the frame's edge under the blue one, which bends away from it
// at column 60; the red goes on straight, and the trace's first point lies a few columns past
// where its stroke shows. Its start is read along the blue, up to the bend.
TEST_F(HiddenStretches, AStartHiddenUnderAStrokeThatBendsAwayIsExtendedAlongIt) {
  const auto red_row = [](int x) { return 40 - 0.2 * x; };
  const auto blue_row = [&](int x) { return x <= 60 ? red_row(x) : red_row(60) - (x - 60); };
  stroke(kRed, 5, 115, red_row);
  stroke(kBlue, 5, 80, blue_row);
  const std::vector<SeriesPoint> points =
      filled(red_points(every_fifth(65, 115), red_row), blue_covers());
  ASSERT_FALSE(points.empty());
  EXPECT_LE(points.front().column, 10);
  for (const SeriesPoint& point : points) {
    if (point.column >= 65) continue;
    EXPECT_TRUE(point.bridged) << point.column;
    EXPECT_NEAR(point.row, red_row(static_cast<int>(point.column)), 1) << point.column;
  }
}

// A lossy copy of the same: where the two strokes touch, their hues mix, so the blue is seen
// by its colour only in some columns, its run a row thinner in every other one, and the red's
// row at its start holds the mix. The red's start is still read along the blue, at its row.
TEST_F(HiddenStretches, AStartHiddenInALossyCopyIsExtendedAlongTheMixedCover) {
  constexpr Color kMix = make_color(0x7B, 0x4F, 0x6E);
  const auto red_row = [](int x) { return 27 - 0.1 * (x - 60); };
  stroke(kRed, 60, 115, red_row);
  stroke(kBlue, 5, 115, flat);
  for (int x = 5; x < 60; ++x) {
    const bool mixed_through = x >= 20 && x <= 50;
    for (int y = 29; y <= (mixed_through ? 31 : 29); ++y) {
      if (mixed_through || x % 2 == 1) canvas_.set_pixel(x, y, kMix);
    }
  }
  std::vector<SeriesPoint> points = red_points(every_fifth(60, 115), red_row);
  ASSERT_FALSE(points.empty());
  ASSERT_EQ(points.front().column, 60);
  for (int x = 60; x <= 62; ++x) canvas_.set_pixel(x, 27, kMix);
  points = filled(points, blue_covers(), true);
  EXPECT_LE(points.front().column, 10);
  for (const SeriesPoint& point : points) {
    if (point.column >= 60) continue;
    EXPECT_TRUE(point.bridged) << point.column;
    EXPECT_NEAR(point.row, 30, 0.5) << point.column;
  }
}

// Lines that only meet the blue one at their start: one crossing it at an angle, and one whose
// data starts beside it with background between. Neither ran under it.
TEST_F(HiddenStretches, AStartThatOnlyMeetsAnotherSeriesIsKept) {
  struct Case {
    const char* what;
    std::function<double(int)> row;
  };
  const std::vector<Case> cases = {
      {"crossing", [](int x) { return 27.0 - (x - 60) * 0.5; }},
      {"beside", [](int x) { return 26.0 - 0.1 * (x - 60); }},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.what);
    canvas_ = MemoryCanvas(120, 60);
    for (int x = 0; x < 120; ++x) {
      for (int y = 0; y < 60; ++y) canvas_.set_pixel(x, y, kWhite);
    }
    stroke(kRed, 60, 100, one.row);
    stroke(kBlue, 5, 115, flat);
    const std::vector<SeriesPoint> points =
        filled(red_points(every_fifth(60, 100), one.row), blue_covers());
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.front().column, 60);
  }
}

// Where the blue and a green line cross, their blends pass for red: a piece of the red line
// seen only against them is dropped, and the red's own stretch elsewhere kept. A red line seen
// nowhere but there is kept, as nothing tells it apart.
TEST_F(HiddenStretches, APieceSeenOnlyWhereTwoOthersCrossIsDropped) {
  constexpr Color kGreen = make_color(0x2C, 0xA0, 0x2C);
  const Covers covers{
      {StrokeColour(kBlue, kWhite, kTolerance), StrokeColour(kGreen, kWhite, kTolerance)}, {}};
  for (const bool own_stretch : {true, false}) {
    SCOPED_TRACE(own_stretch ? "with its own stretch" : "seen only at the crossing");
    canvas_ = MemoryCanvas(120, 60);
    for (int x = 0; x < 120; ++x) {
      for (int y = 0; y < 60; ++y) canvas_.set_pixel(x, y, kWhite);
    }
    stroke(kBlue, 5, 50, [](int x) { return 10 + 0.8 * x; });
    stroke(kGreen, 5, 50, [](int x) { return 42 - 0.8 * x; });
    // The blends between the two strokes about their crossing, at column 20, row 26.
    for (int x = 18; x <= 22; ++x) canvas_.set_pixel(x, 26, kRed);
    std::vector<SeriesPoint> points = {{18, 26, {}}, {20, 26, {}}, {22, 26, {}}};
    if (own_stretch) {
      stroke(kRed, 70, 115, flat);
      for (const int x : every_fifth(70, 115)) points.push_back({static_cast<double>(x), 30, {}});
    }
    const StrokeColour red(kRed, kWhite, kTolerance);
    const std::vector<SeriesPoint> kept =
        without_crossing_blends(canvas_, /*lossy=*/false, red, covers, kFrame, points);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front().column, own_stretch ? 70 : 18);
    EXPECT_EQ(kept.size(), own_stretch ? points.size() - 3 : points.size());
  }
}

}  // namespace
}  // namespace trazel
