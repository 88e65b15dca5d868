#include "tools/trazel-trace/result_text.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "tools/trazel-trace/colour_text.h"

namespace trazel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The shortest text that reads back as the same number, which JSON takes as it is.
template <typename Number>
std::string exact_text(Number value) {
  char text[64];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

std::string json_pair(PixelPoint point) {
  return "[" + std::to_string(point.x) + ", " + std::to_string(point.y) + "]";
}

// One axis read: its line, its values at the two references and every tick found.
std::string json_axis(const std::optional<AxisReading>& axis, double first, double last) {
  if (!axis) return "null";
  const AxisLine& line = axis->line;
  std::string text = "{\"logarithmic\": " + std::string(line.logarithmic ? "true" : "false") +
                     ", \"line\": {\"offset\": " + exact_text(line.offset) +
                     ", \"slope\": " + exact_text(line.slope) + "}, \"references\": [" +
                     exact_text(line.value_at(first)) + ", " + exact_text(line.value_at(last)) +
                     "], \"ticks\": [";
  for (std::size_t i = 0; i < axis->ticks.size(); ++i) {
    const TickReading& tick = axis->ticks[i];
    text += i == 0 ? "" : ",";
    text += kLineEnd;
    text += "      {\"pixel\": " + exact_text(tick.pixel) +
            ", \"text\": " + json_string(tick.text) +
            ", \"value\": " + (tick.value ? exact_text(*tick.value) : std::string("null")) +
            ", \"kept\": " + (tick.kept ? "true" : "false") + "}";
  }
  if (!axis->ticks.empty()) {
    text += kLineEnd;
    text += "    ";
  }
  return text + "]}";
}

std::string json_axes(const AxesReading& axes, const PlotFrame& frame) {
  std::string text = "  \"axes\": " + axes_json(axes, frame) + ",";
  text += kLineEnd;
  return text;
}

std::string csv_text(const TraceResult& result) {
  std::string text = "x,y";
  text += kLineEnd;
  for (const TracedPoint& point : result.points) {
    text += format_value(point.values.x, '.') + "," + format_value(point.values.y, '.');
    text += kLineEnd;
  }
  return text;
}

std::string json_text(const TraceResult& result) {
  const PlotFrame& frame = result.frame;
  std::string text = "{";
  text += kLineEnd;
  text += "  \"references\": {\"upper\": " + json_pair(frame.upper) +
          ", \"lower\": " + json_pair(frame.lower) + "},";
  text += kLineEnd;
  text += "  \"frame\": {\"left\": " + std::to_string(frame.upper.x) +
          ", \"top\": " + std::to_string(frame.upper.y) +
          ", \"right\": " + std::to_string(frame.lower.x) +
          ", \"bottom\": " + std::to_string(frame.lower.y) +
          ", \"found\": " + (result.frame_found ? "true" : "false") + "},";
  text += kLineEnd;
  text += "  \"start\": " + json_pair(result.start) + ",";
  text += kLineEnd;
  // A colour read off the picture has no value.
  text += result.colour == kNoColor ? std::string("  \"colour\": null,")
                                    : "  \"colour\": \"" + colour_text(result.colour) + "\",";
  text += kLineEnd;
  if (result.axes) text += json_axes(*result.axes, frame);
  text += "  \"points\": [";
  for (std::size_t i = 0; i < result.points.size(); ++i) {
    const TracedPoint& point = result.points[i];
    text += i == 0 ? "" : ",";
    text += kLineEnd;
    text += "    {\"pixel\": [" + std::to_string(point.column) + ", " + exact_text(point.row) +
            "], \"x\": " + exact_text(point.values.x) + ", \"y\": " + exact_text(point.values.y) +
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

std::string axes_json(const AxesReading& axes, const PlotFrame& frame) {
  std::string text = "{";
  text += kLineEnd;
  text += "    \"horizontal\": " + json_axis(axes.horizontal, frame.upper.x, frame.lower.x) + ",";
  text += kLineEnd;
  text += "    \"vertical\": " + json_axis(axes.vertical, frame.lower.y, frame.upper.y);
  text += kLineEnd;
  return text + "  }";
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

std::string result_text(const TraceResult& result, OutputFormat format) {
  switch (format) {
    case OutputFormat::Tsv:
      return result.list.text();
    case OutputFormat::Csv:
      return csv_text(result);
    case OutputFormat::Json:
      return json_text(result);
  }
  return {};
}

}  // namespace trazel
