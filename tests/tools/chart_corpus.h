#pragma once

#include <QJsonObject>
#include <cmath>
#include <string>
#include <vector>

namespace trazel {

// The folder of the chart corpora, drawn by tests/charts/*.py.
inline const std::string kChartsFolder = std::string(TRAZEL_SOURCE_DIR) + "/tests/charts/";

// The JSON object of a text; a text that does not parse fails the test.
QJsonObject json_of(const std::string& text);

// One axis of a chart as drawn: its values at the frame's two limits and their pixels.
struct Axis {
  double first_value;
  double last_value;
  bool logarithmic;
  double first_pixel;
  double last_pixel;

  double scaled(double value) const { return logarithmic ? std::log10(value) : value; }
  double pixel_of(double value) const {
    const double share =
        (scaled(value) - scaled(first_value)) / (scaled(last_value) - scaled(first_value));
    return first_pixel + share * (last_pixel - first_pixel);
  }
  double value_at(double pixel) const {
    const double share = (pixel - first_pixel) / (last_pixel - first_pixel);
    return logarithmic ? first_value * std::pow(last_value / first_value, share)
                       : first_value + share * (last_value - first_value);
  }
  // The tool's options: the value at the first limit and the span to the last.
  std::string offset() const { return std::to_string(first_value); }
  std::string span() const { return std::to_string(last_value - first_value); }
  // The chart's own value at a pixel, on the axis' scale.
  double true_scaled_at(double pixel) const {
    return scaled(first_value) + (pixel - first_pixel) / (last_pixel - first_pixel) *
                                     (scaled(last_value) - scaled(first_value));
  }
};

// A chart of a corpus as its list records it.
struct CorpusChart {
  std::string file;  // below kChartsFolder
  std::string program;
  std::string colour;
  std::string function;
  int width;  // of the curve's line
  bool antialiased;
  Axis horizontal;
  Axis vertical;  // first limit at the bottom
};

// The charts of a list below kChartsFolder: "charts.json" or "axes/axes.json".
std::vector<CorpusChart> corpus_charts(const std::string& list);

}  // namespace trazel
