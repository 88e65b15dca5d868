// The corpus of tests/charts: known functions drawn by gnuplot and matplotlib, traced
// without a click and measured against the functions in pixels.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/chart_corpus.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

// The functions that tests/charts/draw_charts.py plots, by the names it records.
const std::map<std::string, std::function<double(double)>> kFunctions = {
    {"wave", [](double x) { return 3 + 2 * std::sin(1.3 * x) + 0.1 * x; }},
    {"log_x_wave", [](double x) { return 4 + 3 * std::sin(2 * std::log10(x)); }},
    {"growth", [](double x) { return std::exp(0.8 * x); }},
};

// A chart of the corpus with the function it plots.
struct Chart : CorpusChart {
  std::function<double(double)> plotted;

  // How far the point lies from the curve drawn, in pixels.
  double distance_from_curve(double column, double row) const {
    double nearest = INFINITY;
    for (double c = column - 8; c <= column + 8; c += 0.02) {
      const double curve_row = vertical.pixel_of(plotted(horizontal.value_at(c)));
      nearest = std::min(nearest, std::hypot(c - column, curve_row - row));
    }
    return nearest;
  }
};

std::vector<Chart> corpus() {
  std::vector<Chart> result;
  for (const CorpusChart& chart : corpus_charts("charts.json")) {
    result.push_back(Chart{chart, kFunctions.at(chart.function)});
  }
  return result;
}

struct Measure {
  double worst = 0;
  double mean = 0;
  double share_found = 0;  // of the columns the trace probes
  QJsonObject json;
};

std::optional<Measure> trace_chart(const Chart& chart, const std::vector<std::string>& options) {
  std::vector<std::string> args = {"--colour",    chart.colour,
                                   "--x0",        chart.horizontal.offset(),
                                   "--dx",        chart.horizontal.span(),
                                   "--y0",        chart.vertical.offset(),
                                   "--dy",        chart.vertical.span(),
                                   "--format",    "json",
                                   "--separator", "."};
  if (chart.horizontal.logarithmic) args.push_back("--log-x");
  if (chart.vertical.logarithmic) args.push_back("--log-y");
  args.insert(args.end(), options.begin(), options.end());
  args.push_back(kChartsFolder + chart.file);
  const ToolRun run = run_tool(args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  if (run.exit_code != 0) return std::nullopt;
  Measure measure;
  measure.json = json_of(run.out);
  const QJsonArray points = measure.json["points"].toArray();
  const int start = measure.json["start"].toArray()[0].toInt();
  const int right = measure.json["frame"].toObject()["right"].toInt();
  // The trace probes every fifth column after the start; the last is the first one
  // within five columns of the frame's right end.
  int columns = 0;
  for (int column = start + 5;; column += 5) {
    ++columns;
    if (column + 5 >= right) break;
  }
  double total = 0;
  for (const QJsonValue value : points) {
    const QJsonObject point = value.toObject();
    // The point's own position: the frame found is measured on its own, since a frame
    // line may lie a fraction of a pixel off the axis's limit that it stands for.
    const QJsonArray pixel = point["pixel"].toArray();
    const double error = chart.distance_from_curve(pixel[0].toDouble(), pixel[1].toDouble());
    measure.worst = std::max(measure.worst, error);
    total += error;
  }
  measure.mean = points.isEmpty() ? 0 : total / points.size();
  measure.share_found = static_cast<double>(points.size()) / columns;
  return measure;
}

std::string summary(const Measure& m) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << "worst " << m.worst << " px, mean " << m.mean
       << " px, " << std::setprecision(1) << 100 * m.share_found << " % of columns";
  return text.str();
}

TEST(ChartCorpus, TheStrokesCentreIsFoundInNearlyEveryColumn) {
  for (const Chart& chart : corpus()) {
    SCOPED_TRACE(chart.file);
    const std::optional<Measure> centre =
        trace_chart(chart, {"--follow", "centre", "--frame", "auto"});
    const std::optional<Measure> edge = trace_chart(chart, {"--frame", "auto"});
    if (!centre || !edge) continue;
    std::cout << std::left << std::setw(40) << chart.file << " centre: " << summary(*centre)
              << "; edge: " << summary(*edge) << '\n';
    double most_error = chart.width >= 3 || chart.antialiased ? 1.0 : 0.75;
    // gnuplot's crisp terminal (libgd) draws a line of even width half a pixel off the
    // function, to one side: the trace follows the stroke as drawn.
    if (chart.program == "gnuplot" && !chart.antialiased && chart.width % 2 == 0) {
      most_error += 0.5;
    }
    EXPECT_LE(centre->worst, most_error);
    EXPECT_GE(centre->share_found, 0.95);
  }
}

TEST(ChartCorpus, TheFrameFoundHasTheChartsCorners) {
  for (const Chart& chart : corpus()) {
    SCOPED_TRACE(chart.file);
    const std::optional<Measure> measure = trace_chart(chart, {"--frame", "auto"});
    if (!measure) continue;
    const QJsonObject frame = measure->json["frame"].toObject();
    EXPECT_TRUE(frame["found"].toBool());
    EXPECT_NEAR(frame["left"].toInt(), chart.horizontal.first_pixel, 1.0);
    EXPECT_NEAR(frame["right"].toInt(), chart.horizontal.last_pixel, 1.0);
    EXPECT_NEAR(frame["top"].toInt(), chart.vertical.last_pixel, 1.0);
    EXPECT_NEAR(frame["bottom"].toInt(), chart.vertical.first_pixel, 1.0);
  }
}

}  // namespace
}  // namespace trazel
