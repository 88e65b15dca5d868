#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/bitmap.h"
#include "tools/trazel-trace/series_job.h"

namespace trazel {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 340;
const PixelPoint kUpper{10, 40};
const PixelPoint kLower{409, 329};

double solid_row(double x) { return 300 - 0.6 * x; }
double dashed_row(double x) { return 70 + 0.5 * x; }

// Black on white, each pixel as dark as the share of it a stroke 1.5 pixels wide takes.
class Picture {
 public:
  Picture() : bitmap_{kWidth, kHeight, std::vector<std::uint32_t>(kWidth * kHeight, 0xFFFFFFFFu)} {
    for (int x = kUpper.x; x <= kLower.x; ++x) {
      put(x, kUpper.y, 1);
      put(x, kLower.y, 1);
    }
    for (int y = kUpper.y; y <= kLower.y; ++y) {
      put(kUpper.x, y, 1);
      put(kLower.x, y, 1);
    }
  }

  void segment(double x0, double y0, double x1, double y1) {
    constexpr double kHalf = 0.75;
    for (int y = static_cast<int>(std::min(y0, y1)) - 2; y <= std::max(y0, y1) + 2; ++y) {
      for (int x = static_cast<int>(std::min(x0, x1)) - 2; x <= std::max(x0, x1) + 2; ++x) {
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        const double t =
            std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double d = std::hypot(x - x0 - t * dx, y - y0 - t * dy);
        put(x, y, std::clamp(kHalf + 0.5 - d, 0.0, 1.0));
      }
    }
  }

  // The row function from x0 to x1, `on` pixels drawn and `off` left along it (0: solid).
  template <typename Row>
  void line(Row row, double x0, double x1, double on = 0, double off = 0) {
    double along = 0;
    for (double x = x0; x < x1; x += 0.5) {
      if (on == 0 || std::fmod(along, on + off) < on) segment(x, row(x), x + 0.5, row(x + 0.5));
      along += std::hypot(0.5, row(x + 0.5) - row(x));
    }
  }

  Bitmap& bitmap() { return bitmap_; }

 private:
  void put(int x, int y, double share) {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) return;
    const int old = static_cast<int>(bitmap_.at(x, y) & 0xFFu);
    const int level = std::min(old, static_cast<int>(std::lround(255 * (1 - share))));
    bitmap_.at(x, y) = rgb32(level, level, level);
  }

  Bitmap bitmap_;
};

// A legend above the frame: each entry's sample from x = 20 to 50 on its row, its `on` and
// `off` as a line's.
struct Entry {
  std::string name;
  double on;
  double off;
};

LegendReader legend_of(Picture& picture, const std::vector<Entry>& entries) {
  Legend legend{PixelBox{15, 5, 60, 12 + 12 * static_cast<int>(entries.size())}, {}};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const int row = 12 + 12 * static_cast<int>(i);
    picture.line([row](double) { return row; }, 20, 50, entries[i].on, entries[i].off);
    legend.entries.push_back({entries[i].name, kBlack, PixelBox{19, row - 2, 51, row + 2}});
  }
  return [legend](PictureCanvas&, int, int, const PlotFrame&, Color) { return legend; };
}

SeriesResult read_series(Picture& picture, const LegendReader& legend) {
  JobSettings settings;
  settings.upper = kUpper;
  settings.lower = kLower;
  settings.texts = NumberTexts{"0", "100", "0", "100"};
  return run_series_job(picture.bitmap(), settings, PointsKind::Auto, legend);
}

TEST(StyledSeries, ASolidAndADashedLineOfOneColourAreEachTracedAndNamedFromTheirSample) {
  Picture picture;
  picture.line(solid_row, 30, 390);
  picture.line(dashed_row, 30, 390, 8, 5);
  const LegendReader legend = legend_of(picture, {{"Dashed", 8, 5}, {"Solid", 0, 0}});
  const SeriesResult result = read_series(picture, legend);
  ASSERT_EQ(result.series.size(), 2u);
  for (const SeriesTrace& series : result.series) {
    SCOPED_TRACE(series.name);
    ASSERT_TRUE(series.name == "Solid" || series.name == "Dashed");
    EXPECT_TRUE(series.note.empty()) << series.note;
    const auto row = series.name == "Solid" ? solid_row : dashed_row;
    // Each keeps to its own line through the crossing, and the dashed one's gaps are no
    // gaps in its data: its points lie a trace's step apart (five columns) all along.
    double last = 0;
    for (const SeriesPoint& point : series.points) {
      if (point.column > 390) break;  // past the lines' ends, which the frame's corner holds
      EXPECT_NEAR(point.row, row(point.column), 1.5) << point.column;
      if (last > 0) {
        EXPECT_LE(point.column - last, 5) << point.column;
      }
      last = point.column;
    }
    ASSERT_FALSE(series.points.empty());
    EXPECT_LT(series.points.front().column, 40);
    EXPECT_GT(last, 380);
  }
}

TEST(StyledSeries, SamplesThatDoNotTellTheLinesApartLeaveThemOneSeriesThatSaysSo) {
  Picture picture;
  picture.line(solid_row, 30, 390);
  picture.line(dashed_row, 30, 390, 8, 5);
  const LegendReader legend = legend_of(picture, {{"First", 0, 0}, {"Second", 0, 0}});
  const SeriesResult result = read_series(picture, legend);
  ASSERT_EQ(result.series.size(), 1u);
  EXPECT_NE(result.series.front().note.find("read as one"), std::string::npos)
      << result.series.front().note;
}

}  // namespace
}  // namespace trazel
