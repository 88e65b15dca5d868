#include "figure/axes/axes_reader.h"

#include <algorithm>
#include <string>

#include "engine/failure.h"
#include "figure/axes/axis_ticks.h"
#include "figure/axes/label_values.h"
#include "figure/axes/reference_values.h"
#include "figure/axes/scale_note.h"
#include "figure/axes/tick_label_value.h"
#include "figure/ocr/drawn_shapes.h"

namespace trazel {
namespace {

// The text of a tick's label, and whether it is sure: each part read surely by the OCR engine,
// as a number that lost none of the picture's glyphs.
struct LabelReading {
  std::string text;
  bool sure = true;
};

LabelReading read_label(const TickLabel& label, LabelOcr& ocr) {
  LabelReading result;
  const auto read_part = [&](const GreyPicture& picture, bool negative) {
    // A reading that lost some of the picture's glyphs, such as a decimal point or a digit run
    // into the next, would give a wrong number.
    const auto whole_number = [&picture](const std::string& text) {
      return reads_as_number(text) && reads_whole_picture(text, picture);
    };
    const LineReading line = ocr.read_line(picture, whole_number);
    result.sure = result.sure && line.sure;
    return negative && !line.text.starts_with('-') ? "-" + line.text : line.text;
  };
  const std::string raised =
      label.superscript ? read_part(*label.superscript, label.superscript_negative) : std::string();
  result.text = tick_label_text(read_part(label.base, label.negative), raised);
  return result;
}

std::optional<AxisReading> read_axis(PictureCanvas& canvas, int width, int height,
                                     const PlotFrame& frame, AxisEdge edge, bool logarithmic,
                                     LabelOcr& ocr) {
  AxisReading reading;
  std::vector<std::string> sure_texts;  // the labels' texts that are sure, the others empty
  const std::vector<AxisTick> ticks = find_axis_ticks(canvas, width, height, frame, edge);
  if (has_scale_note(canvas, width, height, frame, edge, ticks, ocr)) return std::nullopt;
  for (const AxisTick& tick : ticks) {
    TickReading read{tick.position, {}, std::nullopt, false, tick.spread};
    const LabelReading label = tick.label ? read_label(*tick.label, ocr) : LabelReading{"", false};
    read.text = label.text;
    sure_texts.push_back(label.sure ? label.text : std::string());
    reading.ticks.push_back(read);
  }
  // The labels' values are read together: their separators and units are the axis's.
  const std::vector<std::optional<double>> values = label_values(sure_texts);
  for (std::size_t i = 0; i < values.size(); ++i) reading.ticks[i].value = values[i];
  const bool bottom = edge == AxisEdge::Bottom;
  const std::vector<double> corners = {static_cast<double>(bottom ? frame.upper.x : frame.upper.y),
                                       static_cast<double>(bottom ? frame.lower.x : frame.lower.y)};
  const std::optional<AxisLine> line =
      fit_axis(reading.ticks, logarithmic ? AxisScale::Logarithmic : AxisScale::Either, corners);
  if (!line) return std::nullopt;
  reading.line = *line;
  return reading;
}

// The values at an axis's two references, those given kept.
void take_values(const AxisLine& line, double first, double second, bool first_given,
                 bool span_given, std::string& first_text, std::string& span_text, char separator) {
  const ReferenceTexts values = reference_texts(line, first, second, separator);
  if (!first_given) first_text = values.first;
  if (!span_given) span_text = values.span;
}

}  // namespace

AxesReading read_axes(PictureCanvas& canvas, int width, int height, const PlotFrame& frame,
                      const AxesRequest& request, LabelOcr& ocr) {
  AxesReading result{request.texts, request.scales, std::nullopt, std::nullopt};
  NumberTexts& texts = result.texts;
  if (!request.x0_given || !request.dx_given) {
    result.horizontal =
        read_axis(canvas, width, height, frame, AxisEdge::Bottom, request.scales.log_x, ocr);
    if (!result.horizontal) throw Failure(FailureCode::HorizontalAxisUnread);
    const AxisLine& line = result.horizontal->line;
    result.scales.log_x = line.logarithmic;
    take_values(line, frame.upper.x, frame.lower.x, request.x0_given, request.dx_given, texts.x0,
                texts.dx, request.separator);
  }
  if (!request.y0_given || !request.dy_given) {
    result.vertical =
        read_axis(canvas, width, height, frame, AxisEdge::Left, request.scales.log_y, ocr);
    if (!result.vertical) throw Failure(FailureCode::VerticalAxisUnread);
    const AxisLine& line = result.vertical->line;
    result.scales.log_y = line.logarithmic;
    take_values(line, frame.lower.y, frame.upper.y, request.y0_given, request.dy_given, texts.y0,
                texts.dy, request.separator);
  }
  return result;
}

}  // namespace trazel
