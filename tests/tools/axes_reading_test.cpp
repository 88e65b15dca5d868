// --axes auto on the chart corpora of tests/charts: the axes read off the tick labels
// against the values the charts were drawn with, and the charts that cannot be read.
#include <gtest/gtest.h>

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/chart_corpus.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

using Chart = CorpusChart;

std::string number_text(double value) {
  std::ostringstream text;
  text << std::setprecision(17) << value;
  return text.str();
}

std::vector<Chart> both_corpora() {
  std::vector<Chart> all = corpus_charts("charts.json");
  const std::vector<Chart> axes = corpus_charts("axes/axes.json");
  all.insert(all.end(), axes.begin(), axes.end());
  return all;
}

ToolRun trace(const std::string& file, const std::string& colour,
              const std::vector<std::string>& options) {
  std::vector<std::string> args = {"--frame", "auto",     "--colour", colour,        "--follow",
                                   "centre",  "--format", "json",     "--separator", "."};
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(kChartsFolder + file);
  return run_tool(args);
}

ToolRun trace_typed(const Chart& chart) {
  std::vector<std::string> options = {
      "--x0", number_text(chart.horizontal.first_value),
      "--dx", number_text(chart.horizontal.last_value - chart.horizontal.first_value),
      "--y0", number_text(chart.vertical.first_value),
      "--dy", number_text(chart.vertical.last_value - chart.vertical.first_value)};
  if (chart.horizontal.logarithmic) options.push_back("--log-x");
  if (chart.vertical.logarithmic) options.push_back("--log-y");
  return trace(chart.file, chart.colour, options);
}

// Whether a labelled tick that the fit kept lies on each of the frame's two corners: then
// the line goes through them, and the values typed for the frame are the labels'.
bool corners_labelled(const QJsonObject& axis, double first, double last) {
  const auto labelled_at = [&axis](double corner) {
    for (const QJsonValue value : axis["ticks"].toArray()) {
      const QJsonObject tick = value.toObject();
      if (tick["kept"].toBool() && !tick["text"].toString().isEmpty() &&
          std::fabs(tick["pixel"].toDouble() - corner) <= 0.5) {
        return true;
      }
    }
    return false;
  };
  return labelled_at(first) && labelled_at(last);
}

// The points' largest difference on one axis, in pixels: against the values typed for the
// frame where its corners carry labelled ticks; elsewhere, with margins between the frame
// and the first tick, against the chart's own values at the frame's pixels.
struct AxisMeasure {
  bool corners_labelled = false;
  double worst = 0;
};

AxisMeasure measure_axis(const Axis& axis, const QJsonObject& read, const QJsonArray& read_points,
                         const QJsonArray& typed_points, const char* key, double first,
                         double last) {
  AxisMeasure measure{corners_labelled(read, first, last), 0};
  const double per_pixel =
      (axis.scaled(axis.last_value) - axis.scaled(axis.first_value)) / (last - first);
  const int coordinate = std::string(key) == "x" ? 0 : 1;
  for (qsizetype i = 0; i < read_points.size(); ++i) {
    const QJsonObject point = read_points[i].toObject();
    const double read_value = axis.scaled(point[key].toDouble());
    const double reference =
        measure.corners_labelled
            ? axis.scaled(typed_points[i].toObject()[key].toDouble())
            : axis.true_scaled_at(point["pixel"].toArray()[coordinate].toDouble());
    measure.worst =
        std::max(measure.worst, std::fabs(read_value - reference) / std::fabs(per_pixel));
  }
  return measure;
}

TEST(AxesAuto, ReadsEveryAxisOfTheCorpora) {
  for (const Chart& chart : both_corpora()) {
    SCOPED_TRACE(chart.file);
    const ToolRun read_run = trace(chart.file, chart.colour, {"--axes", "auto"});
    const ToolRun typed_run = trace_typed(chart);
    ASSERT_EQ(read_run.exit_code, 0) << read_run.err;
    ASSERT_EQ(typed_run.exit_code, 0) << typed_run.err;
    const QJsonObject read = json_of(read_run.out);
    const QJsonObject typed = json_of(typed_run.out);
    const QJsonArray read_points = read["points"].toArray();
    const QJsonArray typed_points = typed["points"].toArray();
    // The same trace: only the values differ.
    ASSERT_EQ(read_points.size(), typed_points.size());
    ASSERT_GT(read_points.size(), 0);
    const QJsonObject frame = read["frame"].toObject();
    const QJsonObject axes = read["axes"].toObject();
    EXPECT_EQ(axes["horizontal"].toObject()["logarithmic"].toBool(), chart.horizontal.logarithmic);
    EXPECT_EQ(axes["vertical"].toObject()["logarithmic"].toBool(), chart.vertical.logarithmic);
    const AxisMeasure horizontal =
        measure_axis(chart.horizontal, axes["horizontal"].toObject(), read_points, typed_points,
                     "x", frame["left"].toDouble(), frame["right"].toDouble());
    const AxisMeasure vertical =
        measure_axis(chart.vertical, axes["vertical"].toObject(), read_points, typed_points, "y",
                     frame["bottom"].toDouble(), frame["top"].toDouble());
    std::cout << std::left << std::setw(48) << chart.file << std::fixed << std::setprecision(3)
              << " x " << horizontal.worst << (horizontal.corners_labelled ? " px" : " px (margin)")
              << ", y " << vertical.worst << (vertical.corners_labelled ? " px" : " px (margin)")
              << '\n';
    // With margins the line is only as true as the ticks drawn, and both programs draw
    // them to whole pixels. gnuplot rounds a tick to the nearest pixel: a line through such
    // ticks misses the values by up to 0.35 px at the points (on the vertical axis of
    // gnuplot_log_x_log_560 the rounded ticks lie exactly on a line of another slope).
    // matplotlib draws every tick mark 0 to 1 px right of or below its value, 0.5 on
    // average, while its frame and curve lie where the values put them: its lines are
    // shifted by up to 0.71 px. Where every tick of an axis rounds alike (all by 0.70 px on
    // the vertical axes of matplotlib_wave_w*) the ticks come out the same for any position of
    // the values within that pixel, so no reading of them can promise a closer line.
    const double margin_allowance = chart.program == "gnuplot" ? 0.4 : 0.75;
    for (const AxisMeasure& measure : {horizontal, vertical}) {
      EXPECT_LE(measure.worst, measure.corners_labelled ? 0.25 : margin_allowance);
    }
  }
}

TEST(AxesAuto, RefusesChartsWhoseAxesCannotBeRead) {
  ScratchFolder folder;
  const QJsonArray unreadable =
      json_of(read_text(kChartsFolder + "axes/axes.json"))["unreadable"].toArray();
  ASSERT_GE(unreadable.size(), 3);
  for (const QJsonValue value : unreadable) {
    const QJsonObject chart = value.toObject();
    const std::string file = "axes/" + chart["file"].toString().toStdString();
    SCOPED_TRACE(file);
    const std::string output = folder.path("points.txt");
    const std::string marked = folder.path("marked.png");
    const ToolRun run = trace(file, chart["colour"].toString().toStdString(),
                              {"--axes", "auto", "-o", output, "--marked", marked});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "trazel-trace: " + chart["message"].toString().toStdString() + ".\n");
    EXPECT_EQ(run.out, "");
    EXPECT_FALSE(file_exists(output));
    EXPECT_FALSE(file_exists(marked));
  }
}

// The chart with negative values and margins on both axes that gnuplot drew.
const std::string kMarginChart = "axes/gnuplot_wave_480_dejavu_sans_10.png";
const std::string kCurve = "#c0392b";

TEST(AxesAuto, ReportsEveryTickAndTheLineFitted) {
  const ToolRun run = trace(kMarginChart, kCurve, {"--axes", "auto"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const QJsonObject horizontal = json_of(run.out)["axes"].toObject()["horizontal"].toObject();
  std::vector<std::string> kept_texts;
  for (const QJsonValue value : horizontal["ticks"].toArray()) {
    const QJsonObject tick = value.toObject();
    if (tick["kept"].toBool()) {
      kept_texts.push_back(tick["text"].toString().toStdString());
      EXPECT_DOUBLE_EQ(tick["value"].toDouble(), std::stod(kept_texts.back()));
    }
  }
  EXPECT_EQ(kept_texts, (std::vector<std::string>{"-2", "0", "2", "4", "6"}));
  EXPECT_FALSE(horizontal["logarithmic"].toBool());
  // The line's values at the frame's corners: the chart's limits, -3.3 and 7.7.
  const QJsonArray references = horizontal["references"].toArray();
  const double per_pixel = 11.0 / (json_of(run.out)["frame"].toObject()["right"].toDouble() -
                                   json_of(run.out)["frame"].toObject()["left"].toDouble());
  EXPECT_NEAR(references[0].toDouble(), -3.3, 0.5 * per_pixel);
  EXPECT_NEAR(references[1].toDouble(), 7.7, 0.5 * per_pixel);
  EXPECT_NEAR(horizontal["line"].toObject()["slope"].toDouble(), per_pixel, 0.01 * per_pixel);
}

TEST(AxesAuto, AValueGivenWinsForItsAxis) {
  const std::vector<std::string> horizontal_given = {"--x0", "-3.3", "--dx", "11"};
  std::vector<std::string> options = {"--axes", "auto"};
  options.insert(options.end(), horizontal_given.begin(), horizontal_given.end());
  const ToolRun both_given = trace(kMarginChart, kCurve, options);
  const ToolRun read = trace(kMarginChart, kCurve, {"--axes", "auto"});
  const ToolRun offset_given = trace(kMarginChart, kCurve, {"--axes", "auto", "--y0", "100"});
  const ToolRun typed = trace(kMarginChart, kCurve, horizontal_given);
  for (const ToolRun* run : {&both_given, &read, &offset_given, &typed}) {
    ASSERT_EQ(run->exit_code, 0) << run->err;
  }
  // Both values of the horizontal axis given: it is not read, and its values are the typed ones.
  const QJsonObject given = json_of(both_given.out);
  EXPECT_TRUE(given["axes"].toObject()["horizontal"].isNull());
  EXPECT_FALSE(given["axes"].toObject()["vertical"].isNull());
  const QJsonArray given_points = given["points"].toArray();
  const QJsonArray typed_points = json_of(typed.out)["points"].toArray();
  const QJsonArray read_points = json_of(read.out)["points"].toArray();
  const QJsonArray offset_points = json_of(offset_given.out)["points"].toArray();
  ASSERT_EQ(given_points.size(), typed_points.size());
  ASSERT_EQ(given_points.size(), offset_points.size());
  for (qsizetype i = 0; i < given_points.size(); ++i) {
    EXPECT_EQ(given_points[i].toObject()["x"], typed_points[i].toObject()["x"]);
    EXPECT_EQ(given_points[i].toObject()["y"], read_points[i].toObject()["y"]);
    // Y0 given alone moves every value by the difference at the bottom; dY is still read.
    const double moved =
        offset_points[i].toObject()["y"].toDouble() - read_points[i].toObject()["y"].toDouble();
    EXPECT_NEAR(moved, 100 + 1.3, 0.05);
  }
}

TEST(AxesAuto, WritesTheListWithTheSeparatorAsked) {
  const ToolRun point = trace(kMarginChart, kCurve, {"--axes", "auto", "--format", "tsv"});
  const ToolRun comma =
      trace(kMarginChart, kCurve, {"--axes", "auto", "--format", "tsv", "--separator", ","});
  ASSERT_EQ(point.exit_code, 0) << point.err;
  ASSERT_EQ(comma.exit_code, 0) << comma.err;
  std::string expected = point.out;
  std::replace(expected.begin(), expected.end(), '.', ',');
  EXPECT_EQ(comma.out, expected);
}

TEST(AxesAuto, MarksTheTicksItUsed) {
  ScratchFolder folder;
  const std::string marked = folder.path("marked.png");
  const ToolRun run = trace(kMarginChart, kCurve, {"--axes", "auto", "--marked", marked});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const QImage picture(QString::fromStdString(marked));
  ASSERT_FALSE(picture.isNull());
  const QJsonObject result = json_of(run.out);
  const QJsonObject frame = result["frame"].toObject();
  const QJsonObject axes = result["axes"].toObject();
  const QColor tick_mark(0x1E, 0x64, 0xFF);
  int marks = 0;
  for (const bool horizontal : {true, false}) {
    const QJsonObject axis = axes[horizontal ? "horizontal" : "vertical"].toObject();
    for (const QJsonValue value : axis["ticks"].toArray()) {
      const QJsonObject tick = value.toObject();
      const int at = static_cast<int>(std::lround(tick["pixel"].toDouble()));
      const int x = horizontal ? at : frame["left"].toInt();
      const int y = horizontal ? frame["bottom"].toInt() : at;
      EXPECT_EQ(picture.pixelColor(x, y) == tick_mark, tick["kept"].toBool()) << x << "," << y;
      marks += tick["kept"].toBool();
    }
  }
  EXPECT_GE(marks, 6);
}

TEST(AxesAuto, AsksForAutoAndLeavesLogarithmicAxesToTheReading) {
  const ToolRun wrong = run_tool(
      {"--axes", "manual", "--frame", "auto", "--colour", kCurve, kChartsFolder + kMarginChart});
  EXPECT_EQ(wrong.exit_code, 2);
  EXPECT_NE(wrong.err.find("--axes needs auto, not 'manual'"), std::string::npos) << wrong.err;
  // --log-y needs no values of its own when they are read, and is read as asked.
  const ToolRun log = trace("axes/gnuplot_growth_log_640_nimbus_sans_12.png", kCurve,
                            {"--axes", "auto", "--log-y"});
  ASSERT_EQ(log.exit_code, 0) << log.err;
  EXPECT_TRUE(json_of(log.out)["axes"].toObject()["vertical"].toObject()["logarithmic"].toBool());
}

}  // namespace
}  // namespace trazel
