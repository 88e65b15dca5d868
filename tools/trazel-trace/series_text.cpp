#include "tools/trazel-trace/series_text.h"

#include <charconv>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/failure.h"
#include "engine/point_list.h"
#include "tools/trazel-trace/colour_text.h"

namespace trazel {
namespace {

using Json = nlohmann::ordered_json;

// A value as its shortest text reads back, so that 0.1 in single precision is written 0.1.
double shortest(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text - 1, value);
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

std::string with_line_ends(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result + "\r\n";
}

Json box_json(const PixelBox& box) {
  return {{"left", box.left}, {"top", box.top}, {"right", box.right}, {"bottom", box.bottom}};
}

Json series_json(const SeriesTrace& series) {
  Json points = Json::array();
  for (const SeriesPoint& point : series.points) {
    Json json = {{"pixel", {point.column, point.row}},
                 {"x", shortest(point.values.x)},
                 {"y", shortest(point.values.y)}};
    if (point.bridged) json["bridged"] = true;
    points.push_back(std::move(json));
  }
  Json json = {{"name", series.name},
               {"named", series.named_from_legend ? "legend" : "colour"},
               {"colour", colour_text(series.colour)},
               {"kind", series.kind == SeriesKind::Markers ? "markers" : "line"}};
  if (!series.note.empty()) json["note"] = series.note;
  json["points"] = std::move(points);
  return json;
}

std::string json_text(const SeriesResult& result) {
  const PlotFrame& frame = result.frame.frame;
  Json json;
  json["frame"] = {{"left", frame.upper.x},
                   {"top", frame.upper.y},
                   {"right", frame.lower.x},
                   {"bottom", frame.lower.y},
                   {"found", result.frame.found}};
  json["background"] = colour_text(result.background);
  if (result.frame.axes) json["axes"] = Json::parse(axes_json(*result.frame.axes, frame));
  json["legend"] = result.legend ? box_json(*result.legend) : Json();
  Json series = Json::array();
  for (const SeriesTrace& trace : result.series) series.push_back(series_json(trace));
  json["series"] = std::move(series);
  return with_line_ends(json.dump(2));
}

// A CSV field in double quotes, each quote in it doubled.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (const char c : text) {
    result += c;
    if (c == '"') result += '"';
  }
  return result + "\"";
}

std::string csv_text(const SeriesResult& result) {
  std::string text = "series,x,y\r\n";
  for (const SeriesTrace& series : result.series) {
    const std::string name = quoted(series.name);
    for (const SeriesPoint& point : series.points) {
      text += name;
      text += ',';
      text += format_value(point.values.x, '.');
      text += ',';
      text += format_value(point.values.y, '.');
      text += "\r\n";
    }
  }
  return text;
}

std::string list_text(const SeriesResult& result, char separator) {
  if (result.series.size() != 1) {
    throw Failure(FailureCode::SeveralSeriesInList, {std::to_string(result.series.size())});
  }
  PointList list;
  for (const SeriesPoint& point : result.series.front().points) {
    list.append(point_line(point.values.x, point.values.y, separator));
  }
  return list.text();
}

}  // namespace

std::string series_text(const SeriesResult& result, OutputFormat format, char separator) {
  switch (format) {
    case OutputFormat::Tsv:
      return list_text(result, separator);
    case OutputFormat::Csv:
      return csv_text(result);
    case OutputFormat::Json:
      return json_text(result);
  }
  return {};
}

}  // namespace trazel
