#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

using Json = nlohmann::json;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr double kDegrees = 2.0;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF1F77B4u;

// The box's values typed: x is the print's column less 40, y is 200 less its row.
const std::vector<std::string> kTexts = {"--x0", "0", "--dx", "240", "--y0", "0", "--dy", "170"};

// The print's rows of its two lines at a column, in pixels, which the picture's pixel centres
// count from.
double red_row(double column) { return 115 + 50 * std::sin((column - 40) / 40); }
double blue_row(double column) { return 60 + 0.3 * (column - 40); }

// Where the printer's pixel (x, y) lies on the scan: turned clockwise about the middle.
QTransform turn() {
  QTransform transform;
  transform.translate(kWidth / 2.0, kHeight / 2.0);
  transform.rotate(kDegrees);
  transform.translate(-kWidth / 2.0, -kHeight / 2.0);
  return transform;
}

QPointF on_scan(double x, double y) {
  return turn().map(QPointF(x + 0.5, y + 0.5)) - QPointF(0.5, 0.5);
}

QPointF on_print(double x, double y) {
  return turn().inverted().map(QPointF(x + 0.5, y + 0.5)) - QPointF(0.5, 0.5);
}

// A chart as a scan leaves it: a box from (40, 30) to (280, 200), a red curve and a blue line,
// all turned by two degrees.
QImage turned_chart() {
  QImage picture(kWidth, kHeight, QImage::Format_RGB32);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setTransform(turn());
  painter.setPen(QPen(Qt::black, 1));
  painter.drawRect(QRectF(40.5, 30.5, 240, 170));
  const auto draw = [&](QRgb colour, double (*row)(double)) {
    painter.setPen(QPen(QColor(colour), 2));
    for (int x = 45; x < 275; ++x) {
      painter.drawLine(QPointF(x + 0.5, row(x) + 0.5), QPointF(x + 1.5, row(x + 1) + 0.5));
    }
  };
  draw(kRed, red_row);
  draw(kBlue, blue_row);
  return picture;
}

double distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

QPointF pixel_of(const Json& pair) {
  return QPointF(pair.at(0).get<double>(), pair.at(1).get<double>());
}

// How far a place lies from the segment between a and b.
double from_segment(QPointF place, QPointF a, QPointF b) {
  const QPointF along = b - a;
  const double share = std::clamp(
      QPointF::dotProduct(place - a, along) / QPointF::dotProduct(along, along), 0.0, 1.0);
  return distance(place, a + share * along);
}

class TurnedScan : public testing::Test {
 protected:
  void SetUp() override { save_picture(picture_, path_, "PNG"); }

  Json run_json(const std::vector<std::string>& options) const {
    std::vector<std::string> args = {"--frame", "auto", "--format", "json"};
    args.insert(args.end(), kTexts.begin(), kTexts.end());
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(path_);
    const ToolRun run = run_tool(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.exit_code == 0 ? Json::parse(run.out) : Json();
  }

  // The frame found is the box turned, and its edges those of the straightened picture.
  static void expect_turned_box(const Json& frame) {
    EXPECT_NEAR(frame.at("turn").at("rows_degrees").get<double>(), kDegrees, 0.05);
    EXPECT_NEAR(frame.at("turn").at("columns_degrees").get<double>(), kDegrees, 0.05);
    const double edges[4][2] = {{40, 30}, {280, 30}, {280, 200}, {40, 200}};
    for (int i = 0; i < 4; ++i) {
      EXPECT_LT(distance(pixel_of(frame.at("corners").at(i)), on_scan(edges[i][0], edges[i][1])),
                1.0)
          << frame.dump();
    }
    EXPECT_NEAR(frame.at("left").get<int>(), 40, 1);
    EXPECT_NEAR(frame.at("top").get<int>(), 30, 1);
    EXPECT_NEAR(frame.at("right").get<int>(), 280, 1);
    EXPECT_NEAR(frame.at("bottom").get<int>(), 200, 1);
  }

  // Each point's pixel lies on its line on the picture as given, and its values are the print's.
  static void expect_on_line(const Json& points, double (*row)(double)) {
    ASSERT_FALSE(points.empty());
    for (const Json& point : points) {
      const QPointF pixel = pixel_of(point.at("pixel"));
      const QPointF print = on_print(pixel.x(), pixel.y());
      EXPECT_NEAR(print.y(), row(print.x()), 1.0) << point.dump();
      EXPECT_NEAR(point.at("x").get<double>(), print.x() - 40, 1.0) << point.dump();
      EXPECT_NEAR(point.at("y").get<double>(), 200 - print.y(), 1.0) << point.dump();
    }
  }

  ScratchFolder folder_;
  const QImage picture_ = turned_chart();
  const std::string path_ = folder_.path("scan.png");
};

TEST_F(TurnedScan, OneCurvesPositionsLieOnThePictureAsGiven) {
  const Json json = run_json({"--colour", "FF0000", "--follow", "centre"});
  ASSERT_TRUE(json.is_object());
  expect_turned_box(json.at("frame"));
  const Json& corners = json.at("frame").at("corners");
  EXPECT_EQ(json.at("references").at("upper"), corners.at(0));
  EXPECT_EQ(json.at("references").at("lower"), corners.at(2));
  const QPointF start = on_print(pixel_of(json.at("start")).x(), pixel_of(json.at("start")).y());
  EXPECT_NEAR(start.y(), red_row(start.x()), 1.0);
  expect_on_line(json.at("points"), red_row);
}

TEST_F(TurnedScan, EverySeriesPositionsLieOnThePictureAsGiven) {
  const Json json = run_json({"--series", "all"});
  ASSERT_TRUE(json.is_object());
  expect_turned_box(json.at("frame"));
  ASSERT_EQ(json.at("series").size(), 2u) << json.dump();
  for (const Json& series : json.at("series")) {
    // The colour is read off the blended strokes: the red one is the redder.
    const std::string colour = series.at("colour").get<std::string>();
    SCOPED_TRACE(colour);
    const bool red =
        std::stoi(colour.substr(1, 2), nullptr, 16) > std::stoi(colour.substr(5, 2), nullptr, 16);
    expect_on_line(series.at("points"), red ? red_row : blue_row);
  }
}

// The marked picture is the one given, with each mark where its position lies there: a point's
// marker around its pixel and the turned frame's outline in blue; every other pixel as given.
TEST_F(TurnedScan, TheMarksLieOnThePictureAsGiven) {
  const struct {
    const char* name;
    std::vector<std::string> options;
  } cases[] = {
      {"one curve", {"--colour", "FF0000", "--follow", "centre"}},
      {"every series", {"--series", "all"}},
  };
  for (const auto& job : cases) {
    SCOPED_TRACE(job.name);
    const std::string marked_path = folder_.path("marked.png");
    std::vector<std::string> options = job.options;
    options.insert(options.end(), {"--marked", marked_path});
    const Json json = run_json(options);
    ASSERT_TRUE(json.is_object());
    const QImage marked(QString::fromStdString(marked_path));
    ASSERT_EQ(marked.size(), picture_.size());

    std::vector<QPointF> points;
    const Json& lists = json.contains("series") ? json.at("series") : Json::array({json});
    for (const Json& list : lists) {
      for (const Json& point : list.at("points")) points.push_back(pixel_of(point.at("pixel")));
    }
    if (json.contains("start")) points.push_back(pixel_of(json.at("start")));
    std::vector<QPointF> corners;
    for (const Json& corner : json.at("frame").at("corners")) corners.push_back(pixel_of(corner));
    points.insert(points.end(), corners.begin(), corners.end());

    const auto near_mark = [&](QPointF place) {
      for (const QPointF point : points) {
        if (distance(place, point) < 5) return true;
      }
      for (int i = 0; i < 4; ++i) {
        if (from_segment(place, corners[i], corners[(i + 1) % 4]) < 1.5) return true;
      }
      return false;
    };
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (marked.pixel(x, y) == picture_.pixel(x, y)) continue;
        ASSERT_TRUE(near_mark(QPointF(x, y))) << x << "," << y;
      }
    }
    // A curve's markers are yellow, as the window's; each series' are in its own colour.
    const auto marker_at = [&](QPointF place, QRgb colour) {
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int x = static_cast<int>(std::lround(place.x())) + dx;
          const int y = static_cast<int>(std::lround(place.y())) + dy;
          if (marked.pixel(x, y) == colour) return true;
        }
      }
      return false;
    };
    for (const Json& list : lists) {
      const QRgb colour =
          json.contains("series")
              ? 0xFF000000u |
                    std::stoul(list.at("colour").get<std::string>().substr(1), nullptr, 16)
              : 0xFFFFFF00u;
      for (const Json& point : list.at("points")) {
        EXPECT_TRUE(marker_at(pixel_of(point.at("pixel")), colour)) << point.dump();
      }
    }
    const QPointF top_middle = (corners[0] + corners[1]) / 2;
    bool outlined = false;
    for (int dy = -1; dy <= 1; ++dy) {
      outlined = outlined ||
                 marked.pixel(static_cast<int>(std::lround(top_middle.x())),
                              static_cast<int>(std::lround(top_middle.y())) + dy) == 0xFF1E64FFu;
    }
    EXPECT_TRUE(outlined);
  }
}

}  // namespace
}  // namespace trazel
