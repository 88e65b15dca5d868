/*
 * Writes a finished trace as text. result_text picks the form: the list's own text for TSV,
 * csv_text for the bare values, json_text for the whole result. The JSON is built by appending
 * strings, so commas, indents and line ends are placed by hand, and small helpers each return one
 * finished value. Pixel positions pass through given_place, which carries them back to the given
 * picture when it was straightened; the frame's edges alone stay in straightened coordinates.
 * axes_json and the other public helpers return fragments without a line end after them, for the
 * caller to place.
 */
#include "tools/trazel-trace/result_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>

#include "tools/trazel-trace/colour_text.h"

namespace trazel {
namespace {

// Appended with += in statements of its own, since in C++20 operator+ does not join a std::string
// and a string_view.
constexpr std::string_view kLineEnd = "\r\n";

// The shortest text that reads back as the same number, which JSON takes as it is.
template <typename Number>
std::string exact_text(Number value) {
  // The shortest form of a double takes far fewer than 64 characters, so the error code is not
  // looked at. A float gets its own shortest digits: 0.1f is written 0.1, not the longer digits of
  // the double nearest to it.
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string json_pair(Place place) {
  return "[" + exact_text(place.x) + ", " + exact_text(place.y) + "]";
}

// Where a place of the straightened picture lies on the given one, to a hundredth of a pixel:
// the turn is read to about a hundredth of a degree, so finer digits hold nothing. Adding zero
// writes a place just left of zero as 0, not -0.
Place turned_place(const Straightening& straightened, double x, double y) {
  // 12.3456 goes through 1234.56 and 1235 to 12.35; -0.004 rounds to -0, which the added zero
  // turns into 0.
  const auto hundredths = [](double value) { return std::round(value * 100) / 100 + 0.0; };
  const Place place = straightened.given(Place{x, y});
  return Place{hundredths(place.x), hundredths(place.y)};
}

// A pixel position, as [x, y], where it lies on the picture as given.
std::string json_place(const std::optional<Straightening>& straightened, double x, double y) {
  return json_pair(given_place(straightened, x, y));
}

std::string json_place(const std::optional<Straightening>& straightened, PixelPoint point) {
  return json_place(straightened, point.x, point.y);
}

// One axis read: its line, its values at the two references and every tick found, each tick's
// pixel as `tick_pixel` writes it.
std::string json_axis(const std::optional<AxisReading>& axis, double first, double last,
                      const std::function<std::string(double)>& tick_pixel) {
  // An axis that was not read keeps its key, with null as its value.
  if (!axis) return "null";
  const AxisLine& line = axis->line;
  std::string text = "{\"logarithmic\": " + std::string(line.logarithmic ? "true" : "false") +
                     ", \"line\": {\"offset\": " + exact_text(line.offset) +
                     ", \"slope\": " + exact_text(line.slope) + "}, \"references\": [" +
                     exact_text(line.value_at(first)) + ", " + exact_text(line.value_at(last)) +
                     "], \"ticks\": [";
  // The comma goes before each tick but the first, so none is left trailing, which JSON does not
  // allow.
  for (std::size_t i = 0; i < axis->ticks.size(); ++i) {
    const TickReading& tick = axis->ticks[i];
    text += i == 0 ? "" : ",";
    text += kLineEnd;
    text += "      {\"pixel\": " + tick_pixel(tick.pixel) +
            ", \"text\": " + json_string(tick.text) +
            ", \"value\": " + (tick.value ? exact_text(*tick.value) : std::string("null")) +
            ", \"kept\": " + (tick.kept ? "true" : "false") + "}";
  }
  // With ticks the closing bracket gets a line of its own; without them the list stays [].
  if (!axis->ticks.empty()) {
    text += kLineEnd;
    text += "    ";
  }
  return text + "]}";
}

// The member ends in a comma, so another must follow it: json_text writes "points" next in every
// case.
std::string json_axes(const AxesReading& axes, const PlotFrame& frame,
                      const std::optional<Straightening>& straightened) {
  std::string text = "  \"axes\": " + axes_json(axes, frame, straightened) + ",";
  text += kLineEnd;
  return text;
}

std::string csv_text(const TraceResult& result) {
  std::string text = "x,y";
  text += kLineEnd;
  for (const TracedPoint& point : result.points) {
    // The point is fixed because the comma already parts the columns: 1,5 would read as two
    // values.
    text += format_value(point.values.x, '.') + "," + format_value(point.values.y, '.');
    text += kLineEnd;
  }
  return text;
}

std::string json_text(const TraceResult& result, const std::optional<Straightening>& straightened) {
  const PlotFrame& frame = result.frame;
  std::string text = "{";
  text += kLineEnd;
  text += "  \"references\": {\"upper\": " + json_place(straightened, frame.upper) +
          ", \"lower\": " + json_place(straightened, frame.lower) + "},";
  text += kLineEnd;
  // The edges are the straightened picture's, which the corners and the turn place.
  text += "  \"frame\": {\"left\": " + std::to_string(frame.upper.x) +
          ", \"top\": " + std::to_string(frame.upper.y) +
          ", \"right\": " + std::to_string(frame.lower.x) +
          ", \"bottom\": " + std::to_string(frame.lower.y) +
          ", \"found\": " + (result.frame_found ? "true" : "false");
  if (straightened) {
    text += ", \"corners\": " + corners_json(*straightened, frame.upper, frame.lower) +
            ", \"turn\": " + turn_json(straightened->turn());
  }
  text += "},";
  text += kLineEnd;
  text += "  \"start\": " + json_place(straightened, result.start) + ",";
  text += kLineEnd;
  // A colour read off the picture has no value.
  text += result.colour == kNoColor ? std::string("  \"colour\": null,")
                                    : "  \"colour\": \"" + colour_text(result.colour) + "\",";
  text += kLineEnd;
  // Axes that were not read leave the key out altogether, unlike a single missing axis, which is
  // null.
  if (result.axes) text += json_axes(*result.axes, frame, straightened);
  text += "  \"points\": [";
  for (std::size_t i = 0; i < result.points.size(); ++i) {
    const TracedPoint& point = result.points[i];
    text += i == 0 ? "" : ",";
    text += kLineEnd;
    // "bridged" is written only when true, so a reader must take its absence as false.
    text += "    {\"pixel\": " + json_place(straightened, point.column, point.row) +
            ", \"x\": " + exact_text(point.values.x) + ", \"y\": " + exact_text(point.values.y) +
            (point.bridged ? ", \"bridged\": true}" : "}");
  }
  if (!result.points.empty()) {
    text += kLineEnd;
    text += "  ";
  }
  text += "]";
  text += kLineEnd;
  text += "}";
  text += kLineEnd;
  return text;
}

}  // namespace

std::string axes_json(const AxesReading& axes, const PlotFrame& frame,
                      const std::optional<Straightening>& straightened) {
  // A tick lies on the frame's edge, where the marked picture shows it.
  const auto tick_pixel = [&](bool horizontal) -> std::function<std::string(double)> {
    // On an unturned picture a tick's column or row alone places it, so "pixel" is a bare number.
    // After a turn both coordinates are needed, and "pixel" becomes an [x, y] pair: a horizontal
    // tick takes the bottom edge as its row, a vertical one the left edge as its column.
    if (!straightened) return [](double pixel) { return exact_text(pixel); };
    return [&straightened, &frame, horizontal](double pixel) {
      return horizontal ? json_place(straightened, pixel, frame.lower.y)
                        : json_place(straightened, frame.upper.x, pixel);
    };
  };
  std::string text = "{";
  text += kLineEnd;
  text += "    \"horizontal\": " +
          json_axis(axes.horizontal, frame.upper.x, frame.lower.x, tick_pixel(true)) + ",";
  text += kLineEnd;
  // The lower edge is passed first, so the vertical references run from bottom to top, as the
  // horizontal ones run from left to right.
  text += "    \"vertical\": " +
          json_axis(axes.vertical, frame.lower.y, frame.upper.y, tick_pixel(false));
  text += kLineEnd;
  return text + "  }";
}

// Without a straightening the position is returned as it came, not rounded to hundredths.
Place given_place(const std::optional<Straightening>& straightened, double x, double y) {
  return straightened ? turned_place(*straightened, x, y) : Place{x, y};
}

std::string corners_json(const Straightening& straightened, PixelPoint upper, PixelPoint lower) {
  // Each corner is carried over by itself, since a box turned back need not have level edges: two
  // corners would not tell the other two.
  const auto corner = [&](int x, int y) { return json_pair(turned_place(straightened, x, y)); };
  return "[" + corner(upper.x, upper.y) + ", " + corner(lower.x, upper.y) + ", " +
         corner(lower.x, lower.y) + ", " + corner(upper.x, lower.y) + "]";
}

std::string turn_json(const Turn& turn) {
  return "{\"rows_degrees\": " + exact_text(turn.rows_degrees) +
         ", \"columns_degrees\": " + exact_text(turn.columns_degrees) + "}";
}

std::string json_string(const std::string& text) {
  std::string result = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      result += '\\';
      result += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      result += escaped;
    } else {
      result += c;
    }
  }
  return result + "\"";
}

std::string result_text(const TraceResult& result, OutputFormat format,
                        const std::optional<Straightening>& straightened) {
  // The straightening reaches only the JSON; the CSV holds axis values and no pixel positions.
  switch (format) {
    case OutputFormat::Tsv:
      return result.list.text();
    case OutputFormat::Csv:
      return csv_text(result);
    case OutputFormat::Json:
      return json_text(result, straightened);
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

}  // namespace trazel
