#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

// The sample charts' frame, the same for all: the references' pixels and the number of
// rows between them.
constexpr const char* kUpper = "50,30";
constexpr const char* kLower = "370,270";
constexpr double kFrameRows = 240;
// The trace probes every fifth column from the start column 58 on, up to column 368.
constexpr int kColumns = 62;
constexpr double kLastColumnMeasure = (368.0 - 50.0) / (370.0 - 50.0);

// The functions that samples/draw_samples.py plots.
double smooth(double x) { return 4 + 2.5 * std::sin(0.6 * x); }
double rising(double x) { return 1 + x * x / 2; }
double falling(double x) { return 9 - 2 * x; }
double decay(double x) { return 2 + 6 * std::exp(-x / 4); }
double wave(double x) { return 5 + 3 * std::cos(0.6 * x); }

struct Sample {
  const char* name;
  const char* file;
  const char* start;
  double dx;
  double dy;
  const char* tolerance;
  std::function<double(double)> function;
  double half_thickness;  // of the line drawn, in pixels
  int min_points;
};

const std::vector<Sample> kSamples = {
    {"smooth curve", "smooth_curve.bmp", "58,139", 10, 8, "5", smooth, 1.0, kColumns},
    // The blue line is drawn over the red one, hiding it at the crossing.
    {"red of two crossing", "crossing_curves.bmp", "58,246", 4, 10, "5", rising, 1.0, kColumns - 2},
    {"blue of two crossing", "crossing_curves.bmp", "58,59", 4, 10, "5", falling, 1.0, kColumns},
    // Dashes of 16 pixels with gaps of 10 along the curve.
    {"dashed curve", "dashed_curve.bmp", "58,87", 10, 10, "5", decay, 1.0, kColumns * 3 / 5},
    {"anti-aliased curve", "antialiased_curve.bmp", "58,79", 10, 10, "30", wave, 0.6, kColumns},
};

struct ListedPoint {
  double x;
  double y;
};

std::vector<ListedPoint> parse_list(const std::string& text) {
  std::vector<ListedPoint> points;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    EXPECT_TRUE(line.ends_with('\r')) << line;
    ListedPoint point{};
    char* end = nullptr;
    point.x = std::strtod(line.c_str(), &end);
    EXPECT_EQ(*end, '\t') << line;
    point.y = std::strtod(end + 1, &end);
    EXPECT_EQ(*end, '\r') << line;
    points.push_back(point);
  }
  return points;
}

ToolRun trace_sample(const Sample& sample, const char* tolerance) {
  return run_tool({"--upper", kUpper, "--lower", kLower, "--start", sample.start, "--x0", "0",
                   "--dx", std::to_string(sample.dx), "--y0", "0", "--dy",
                   std::to_string(sample.dy), "--tolerance", tolerance, "--separator", ".",
                   std::string(TRAZEL_SOURCE_DIR) + "/samples/" + sample.file});
}

// Every value lies within one pixel's worth of data units, plus the line's half
// thickness, of the function plotted: the trace takes the line's lowest pixel in each
// column. The list's three decimals add at most 0.0005 to each value, which the
// functions' slopes (below 4) turn into at most 0.0025.
TEST(SampleAccuracy, ValuesFollowThePlottedFunction) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    const ToolRun run = trace_sample(sample, sample.tolerance);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<ListedPoint> points = parse_list(run.out);
    ASSERT_GE(static_cast<int>(points.size()), sample.min_points);
    EXPECT_NEAR(points.back().x, sample.dx * kLastColumnMeasure, 0.001) << "reaches the end";

    const double bound = (1 + sample.half_thickness) * sample.dy / kFrameRows + 0.0025;
    double worst = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i > 0) {
        EXPECT_GT(points[i].x, points[i - 1].x);
      }
      worst = std::max(worst, std::abs(points[i].y - sample.function(points[i].x)));
    }
    std::cout << sample.name << ": " << points.size() << " points, bound " << bound
              << ", worst error " << worst << '\n';
    EXPECT_LE(worst, bound);
  }
}

TEST(SampleAccuracy, TheToleranceFollowsAnAntiAliasedLine) {
  // On an anti-aliased line hardly two pixels share a colour: exact matching loses the
  // line, a tolerance keeps it in every column.
  const Sample& sample = kSamples.back();
  const auto points_with = [&](const char* tolerance) {
    const ToolRun run = trace_sample(sample, tolerance);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return parse_list(run.out).size();
  };
  EXPECT_LT(points_with("0"), static_cast<std::size_t>(kColumns / 3));
  EXPECT_EQ(points_with("30"), static_cast<std::size_t>(kColumns));
}

}  // namespace
}  // namespace trazel

namespace trazel {
namespace {

TEST(SampleAccuracy, TheWholeChartWithoutPixelPositions) {
  // The worked example of samples/README.md.
  const ToolRun run = run_tool({"--frame", "auto", "--colour", "143CC8", "--follow", "centre",
                                "--dx", "10", "--dy", "8", "--separator", ".",
                                std::string(TRAZEL_SOURCE_DIR) + "/samples/smooth_curve.bmp"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("0.188\t4.283\r\n0.344\t4.517\r\n0.500\t4.733\r\n")) << run.out;
  const std::vector<ListedPoint> points = parse_list(run.out);
  EXPECT_EQ(points.size(), 63u);
  // Within half a pixel (8 units over 240 rows) of the function, plus the list's rounding.
  for (const ListedPoint& point : points) {
    EXPECT_NEAR(point.y, smooth(point.x), 0.5 * 8 / 240 + 0.0025) << point.x;
  }
}

}  // namespace
}  // namespace trazel
