/*
 * Turns a finished series result into text without changing it. series_text picks one of three
 * builders by format. The JSON builder puts together the frame, axes, legend box and series, and
 * is the only one handed the straightening. The CSV and list builders write mapped values alone,
 * with no pixel positions.
 */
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
  // One byte is held back for the zero that strtod needs. Widened directly, 0.1f would be
  // 0.10000000149011612; through the text "0.1" it becomes the double 0.1.
  const auto written = std::to_chars(text, text + sizeof text - 1, value);
  *written.ptr = '\0';
  return std::strtod(text, nullptr);
}

// Expects bare LF in the input, since an existing CR LF would become CR CR LF. JSON text fits: a
// line break inside a string is escaped there, so only the layout's breaks are changed.
std::string with_line_ends(const std::string& text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    if (c == '\n') result += '\r';
    result += c;
  }
  return result + "\r\n";
}

// A box's edges, the straightened picture's, and where its corners lie on the given one.
Json box_json(const PixelBox& box, const std::optional<Straightening>& straightened) {
  Json json = {{"left", box.left}, {"top", box.top}, {"right", box.right}, {"bottom", box.bottom}};
  if (straightened) {
    // corners_json gives text, so it is parsed to nest as a value; put in directly, it would
    // become one quoted string.
    json["corners"] = Json::parse(corners_json(*straightened, PixelPoint{box.left, box.top},
                                               PixelPoint{box.right, box.bottom}));
  }
  return json;
}

Json series_json(const SeriesTrace& series, const std::optional<Straightening>& straightened) {
  Json points = Json::array();
  for (const SeriesPoint& point : series.points) {
    const Place pixel = given_place(straightened, point.column, point.row);
    Json json = {{"pixel", {pixel.x, pixel.y}},
                 {"x", shortest(point.values.x)},
                 {"y", shortest(point.values.y)}};
    // Written only when true, so a reader has to take a missing key as false.
    if (point.bridged) json["bridged"] = true;
    points.push_back(std::move(json));
  }
  Json json = {{"name", series.name},
               {"named", series.named_from_legend ? "legend" : "colour"},
               {"colour", colour_text(series.colour)},
               {"kind", series.kind == SeriesKind::Markers ? "markers" : "line"}};
  if (!series.note.empty()) json["note"] = series.note;
  // The ordered type keeps keys as inserted, so the long point list comes after the name, colour
  // and kind.
  json["points"] = std::move(points);
  return json;
}

std::string json_text(const SeriesResult& result,
                      const std::optional<Straightening>& straightened) {
  const PlotFrame& frame = result.frame.frame;
  Json json;
  json["frame"] = {{"left", frame.upper.x},
                   {"top", frame.upper.y},
                   {"right", frame.lower.x},
                   {"bottom", frame.lower.y},
                   {"found", result.frame.found}};
  if (straightened) {
    json["frame"]["corners"] = Json::parse(corners_json(*straightened, frame.upper, frame.lower));
    json["frame"]["turn"] = Json::parse(turn_json(straightened->turn()));
  }
  json["background"] = colour_text(result.background);
  if (result.frame.axes) {
    json["axes"] = Json::parse(axes_json(*result.frame.axes, frame, straightened));
  }
  // Without a legend the key stays, with null, whereas "axes" is left out when no axes were read.
  json["legend"] = result.legend ? box_json(*result.legend, straightened) : Json();
  Json series = Json::array();
  for (const SeriesTrace& trace : result.series) {
    series.push_back(series_json(trace, straightened));
  }
  json["series"] = std::move(series);
  return with_line_ends(json.dump(2));
}

// A CSV field in double quotes, each quote in it doubled.
std::string quoted(const std::string& text) {
  std::string result = "\"";
  for (const char c : text) {
    result += c;
    // The name a"b becomes "a""b"; a comma inside the quotes does not split the field.
    if (c == '"') result += '"';
  }
  return result + "\"";
}

// The decimal sign is fixed to a point, so a comma only divides fields. Bridged points look like
// the others, and a series without points gives no line.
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
  // Refuses any count but one, zero included, so front() below has an element.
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

std::string series_text(const SeriesResult& result, OutputFormat format, char separator,
                        const std::optional<Straightening>& straightened) {
  switch (format) {
    case OutputFormat::Tsv:
      return list_text(result, separator);
    case OutputFormat::Csv:
      return csv_text(result);
    case OutputFormat::Json:
      return json_text(result, straightened);
  }
  // Reached only by a value that no case names.
  return {};
}

}  // namespace trazel
