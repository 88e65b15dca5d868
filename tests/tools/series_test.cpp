#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

using Json = nlohmann::json;

// The box, with the values typed for it: x is the column less 10, y is 110 less the row.
const std::vector<std::string> kTypedFrame = {"--upper", "10,10", "--lower", "190,110",
                                              "--x0",    "0",     "--dx",    "180",
                                              "--y0",    "0",     "--dy",    "100"};

constexpr QRgb kBlue = 0xFF1F77B4u;
constexpr QRgb kOrange = 0xFFFF7F0Eu;
constexpr QRgb kGreen = 0xFF2CA02Cu;

// Three series in a box: a blue line from row 35 down to row 45 with a gap in its data (columns
// 61 to 79), an orange line from row 90 up to row 70, and a thick green line drawn over the
// orange one. A line flat across the whole box would be taken for a reference line.
QImage three_series() {
  QImage picture(200, 120, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(10, 10, 180, 100);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(kBlue), 3, Qt::SolidLine, Qt::FlatCap));
  // A pixel's centre lies half a pixel into it.
  painter.drawLine(QPointF(11.5, 35.5), QPointF(60.5, 35.5 + 10 * 49.0 / 178));
  painter.drawLine(QPointF(80.5, 35.5 + 10 * 69.0 / 178), QPointF(189.5, 45.5));
  painter.setPen(QPen(QColor(kOrange), 3, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(11.5, 90.5), QPointF(189.5, 70.5));
  painter.setPen(QPen(QColor(kGreen), 7, Qt::SolidLine, Qt::FlatCap));
  painter.drawLine(QPointF(110.5, 50.5), QPointF(160.5, 105.5));
  return picture;
}

// The lines' rows at a column.
double blue_row(double column) { return 35 + 10 * (column - 11) / 178; }
double orange_row(double column) { return 90 - 20 * (column - 11) / 178; }

class AllSeries : public testing::Test {
 protected:
  void SetUp() override { save_picture(three_series(), picture_, "PNG"); }

  ToolRun run_job(const std::vector<std::string>& options) const {
    std::vector<std::string> args = kTypedFrame;
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(picture_);
    return run_tool(args);
  }

  // Each series of the JSON by its colour.
  std::map<std::string, Json> series_by_colour() const {
    const ToolRun run = run_job({"--series", "all", "--format", "json"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const Json json = Json::parse(run.out);
    std::map<std::string, Json> series;
    for (const Json& one : json.at("series")) {
      series[one.at("colour").get<std::string>()] = one;
    }
    return series;
  }

  ScratchFolder folder_;
  const std::string picture_ = folder_.path("three.png");
};

TEST_F(AllSeries, EachColourIsASeriesNamedByItsColourWithoutALegend) {
  const std::map<std::string, Json> series = series_by_colour();
  ASSERT_EQ(series.size(), 3U);
  for (const char* colour : {"#1F77B4", "#FF7F0E", "#2CA02C"}) {
    ASSERT_TRUE(series.contains(colour)) << colour;
    EXPECT_EQ(series.at(colour).at("name"), colour);
    EXPECT_EQ(series.at(colour).at("named"), "colour");
    EXPECT_EQ(series.at(colour).at("kind"), "line");
  }
}

TEST_F(AllSeries, ALineIsFollowedPastTheGapInItsDataWhichStaysAGap) {
  const Json blue = series_by_colour().at("#1F77B4");
  std::vector<double> columns;
  for (const Json& point : blue.at("points")) {
    EXPECT_FALSE(point.contains("bridged")) << point;
    const double column = point.at("pixel")[0];
    EXPECT_NEAR(point.at("pixel")[1], blue_row(column), 0.3) << point;
    EXPECT_NEAR(point.at("y"), 110 - blue_row(column), 0.3) << point;
    columns.push_back(column);
  }
  ASSERT_FALSE(columns.empty());
  // The trace keeps off the frame's own lines and takes a point every few columns, as the
  // window's does.
  EXPECT_LE(columns.front(), 18);
  EXPECT_GE(columns.back(), 182);
  for (const double column : columns) {
    EXPECT_TRUE(column <= 61 || column >= 79) << column;
  }
}

TEST_F(AllSeries, ACoveredStretchIsBridgedOnTheLineNotReadOffTheOtherSeries) {
  const Json orange = series_by_colour().at("#FF7F0E");
  int bridged = 0;
  double last_column = 0;
  for (const Json& point : orange.at("points")) {
    const double column = point.at("pixel")[0];
    const double row = point.at("pixel")[1];
    EXPECT_NEAR(row, orange_row(column), 0.3) << point;
    EXPECT_GT(column, last_column) << "one point a column, left to right";
    last_column = column;
    if (point.contains("bridged")) ++bridged;
  }
  EXPECT_GT(bridged, 0) << "the green line covers the orange one";
  EXPECT_GE(last_column, 182);
}

// The run of one colour bridges what another series covers as the figure's run does, and
// leaves a gap over the background one; its list holds the bridged points too.
TEST_F(AllSeries, TheRunOfOneColourBridgesOnlyACoveredStretch) {
  const struct {
    const char* colour;
    double (*row)(double);
    bool bridged;
  } cases[] = {{"FF7F0E", orange_row, true}, {"1F77B4", blue_row, false}};
  for (const auto& one : cases) {
    SCOPED_TRACE(one.colour);
    const std::vector<std::string> options = {"--colour", one.colour, "--follow", "centre"};
    std::vector<std::string> json_options = options;
    json_options.insert(json_options.end(), {"--format", "json"});
    const ToolRun json_run = run_job(json_options);
    ASSERT_EQ(json_run.exit_code, 0) << json_run.err;
    const Json points = Json::parse(json_run.out).at("points");
    bool bridged = false;
    for (const Json& point : points) {
      const double column = point.at("pixel")[0];
      EXPECT_NEAR(point.at("pixel")[1], one.row(column), 0.3) << point;
      EXPECT_NEAR(point.at("y"), 110 - one.row(column), 0.3) << point;
      bridged = bridged || point.contains("bridged");
    }
    EXPECT_EQ(bridged, one.bridged);
    const ToolRun tsv = run_job(options);
    ASSERT_EQ(tsv.exit_code, 0) << tsv.err;
    std::size_t lines = 0;
    for (std::size_t at = tsv.out.find("\r\n"); at != std::string::npos;
         at = tsv.out.find("\r\n", at + 1)) {
      ++lines;
    }
    EXPECT_EQ(lines, points.size()) << tsv.out;
  }
}

TEST_F(AllSeries, CsvNamesEachPointsSeriesAndTsvTakesOnlyOne) {
  const ToolRun csv = run_job({"--series", "all", "--format", "csv"});
  EXPECT_EQ(csv.exit_code, 0) << csv.err;
  EXPECT_TRUE(csv.out.starts_with("series,x,y\r\n\"#")) << csv.out.substr(0, 40);
  EXPECT_NE(csv.out.find("\r\n\"#1F77B4\",8.000,74.6"), std::string::npos) << csv.out;

  const ToolRun tsv = run_job({"--series", "all"});
  EXPECT_EQ(tsv.exit_code, 1);
  EXPECT_EQ(tsv.out, "");
  EXPECT_NE(tsv.err.find("3 series found, which one list cannot hold; give --format csv or json"),
            std::string::npos)
      << tsv.err;
}

TEST_F(AllSeries, OptionsThatPickOneCurveDoNotGoWithIt) {
  const struct {
    std::vector<std::string> options;
    const char* message;
  } cases[] = {
      {{"--series", "all", "--colour", "1F77B4"},
       "--series all and --colour both choose the curves; give one of them"},
      {{"--series", "all", "--start", "20,40"},
       "--series all and --start both choose the curves; give one of them"},
      {{"--series", "all", "--follow", "edge"},
       "--series all follows each stroke's centre; leave out --follow edge"},
      {{"--series", "some"}, "--series needs all, not 'some'"},
      {{"--colour", "1F77B4", "--points", "markers"}, "--points needs --series all"},
      {{"--series", "all", "--points", "dots"}, "--points needs auto, markers or line, not 'dots'"},
  };
  for (const auto& c : cases) {
    const ToolRun run = run_job(c.options);
    EXPECT_EQ(run.exit_code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace trazel
