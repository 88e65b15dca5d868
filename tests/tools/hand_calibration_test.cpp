// Values given by two ticks of each axis, or by points of a turned chart, instead of the
// frame's values typed.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

class HandCalibration : public testing::Test {
 protected:
  void SetUp() override { save_picture(worked_example_picture(), picture_, "BMP"); }

  ToolRun run_job(const std::vector<std::string>& options) const {
    std::vector<std::string> args = worked_example_clicks();
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(picture_);
    return run_tool(args);
  }

  ScratchFolder folder_;
  const std::string picture_ = folder_.path("chart.bmp");
};

// The worked example's frame spans columns 0 to 124 and rows 340 up to 40; each case's ticks
// lie inside it, away from the references, on the line of the values typed.
TEST_F(HandCalibration, TicksGiveTheListOfTheValuesTyped) {
  const struct {
    const char* what;
    std::vector<std::string> typed;
    std::vector<std::string> ticks;
  } cases[] = {
      {"the defaults",
       {"--separator", "."},
       {"--separator", ".", "--x-tick", "31=2.75", "--x-tick", "93=8.25", "--y-tick", "280=1",
        "--y-tick", "100=4"}},
      {"falling values, ticks in either order, fractional pixels",
       {"--separator", ".", "--x0", "-2", "--dx", "20", "--y0", "10", "--dy", "-5"},
       {"--separator", ".", "--x-tick", "93=13", "--x-tick", "15.5=0.5", "--y-tick", "280=9",
        "--y-tick", "100=6"}},
      {"a comma separator",
       {"--separator", ",", "--x0", "0,5", "--dy", "2,5"},
       {"--separator", ",", "--x-tick", "31=3,25", "--x-tick", "93=8,75", "--y-tick", "280=0,5",
        "--y-tick", "100=2"}},
      {"one axis by ticks, the other typed",
       {"--separator", ".", "--x0", "1", "--dx", "3", "--y0", "7"},
       {"--separator", ".", "--x0", "1", "--dx", "3", "--y-tick", "340=7", "--y-tick", "40=12"}},
      {"logarithmic axes",
       {"--separator", ".", "--log-x", "--x0", "1", "--dx", "99", "--log-y", "--y0", "1", "--dy",
        "999"},
       {"--separator", ".", "--log-x", "--x-tick", "62=10", "--x-tick", "124=100", "--log-y",
        "--y-tick", "240=10", "--y-tick", "140=100"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ToolRun typed = run_job(c.typed);
    ASSERT_EQ(typed.exit_code, 0) << typed.err;
    const ToolRun ticks = run_job(c.ticks);
    EXPECT_EQ(ticks.exit_code, 0) << ticks.err;
    EXPECT_EQ(ticks.out, typed.out);
  }
  // The ticks hold whichever reference they fall between: not the typed list's defaults.
  EXPECT_NE(run_job(cases[1].ticks).out, kWorkedExampleList);
}

std::string number_text(double value, char separator) {
  std::ostringstream stream;
  stream << std::setprecision(17) << value;
  std::string text = stream.str();
  std::replace(text.begin(), text.end(), '.', separator);
  return text;
}

// A chart of y = 2.5 + 2 sin(0.6 x) for x from 0 to 10, its plot 400 x 200 pixels, drawn turned
// by a few degrees: the picture's point of a value is turn()'s image of it.
double curve(double x) { return 2.5 + 2 * std::sin(0.6 * x); }

QTransform turn() {
  QTransform transform;
  transform.translate(60, 80);
  transform.rotate(-7);
  transform.translate(0, 200);
  transform.scale(40, -40);
  return transform;
}

QImage turned_chart() {
  QImage picture(560, 360, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(turn());
  QPen pen(QColor(255, 0, 0), 2.0 / 40);
  painter.setPen(pen);
  QPainterPath path;
  path.moveTo(0, curve(0));
  for (double x = 0.02; x <= 10.0001; x += 0.02) path.lineTo(x, curve(x));
  painter.drawPath(path);
  return picture;
}

// The tool's pixel (column, row) is the pixel whose centre lies half a pixel right and down.
std::string point_option(double x, double y, char separator) {
  const QPointF at = turn().map(QPointF(x, y)) - QPointF(0.5, 0.5);
  const char mark = separator == ',' ? ';' : ',';
  return number_text(at.x(), separator) + mark + number_text(at.y(), separator) + "=" +
         number_text(x, separator) + mark + number_text(y, separator);
}

TEST(HandCalibratedPoints, ATurnedChartGivesItsUntiltedValues) {
  const ScratchFolder folder;
  const std::string picture = folder.path("turned.png");
  save_picture(turned_chart(), picture, "PNG");
  const struct {
    const char* what;
    std::vector<std::pair<double, double>> points;
    char separator;
  } cases[] = {
      {"three corners", {{0, 0}, {10, 0}, {0, 5}}, '.'},
      {"four points, a comma separator", {{0, 0}, {10, 0}, {0, 5}, {10, 5}}, ','},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> args = {"--separator", std::string(1, c.separator),
                                     "--upper",     "40,20",
                                     "--lower",     "540,340",
                                     "--colour",    "FF0000",
                                     "--follow",    "centre"};
    for (const auto& [x, y] : c.points) {
      args.insert(args.end(), {"--point", point_option(x, y, c.separator)});
    }
    args.push_back(picture);
    const ToolRun run = run_tool(args);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    std::string list = run.out;
    std::replace(list.begin(), list.end(), ',', '.');
    std::istringstream lines(list);
    std::vector<std::pair<double, double>> values;
    for (double x = 0, y = 0; lines >> x >> y;) values.emplace_back(x, y);
    ASSERT_FALSE(values.empty()) << run.out;
    // The trace runs from the curve's left end to its right one.
    EXPECT_LT(values.front().first, 0.5);
    EXPECT_GT(values.back().first, 9.5);
    for (const auto& [x, y] : values) EXPECT_NEAR(y, curve(x), 0.05) << "at x " << x;
  }
}

}  // namespace
}  // namespace trazel
