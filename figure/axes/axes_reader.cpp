#include "figure/axes/axes_reader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/failure.h"
#include "figure/axes/axis_ticks.h"
#include "figure/axes/gridlines.h"
#include "figure/axes/label_points.h"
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
    const GreyPicture spaced = points_set_apart(picture);
    LineReading line = ocr.read_line(spaced, whole_number);
    // Small type set tight runs a digit's faint edge into the next, which the engine may read as
    // nothing at all ("" for "30"); parted where their cores are, they read.
    if (!line.sure) {
      const LineReading parted = ocr.read_line(glyphs_set_apart(spaced), whole_number);
      if (parted.sure) line = parted;
    }
    result.sure = result.sure && line.sure;
    return negative && !line.text.starts_with('-') ? "-" + line.text : line.text;
  };
  const std::string raised =
      label.superscript ? read_part(*label.superscript, label.superscript_negative) : std::string();
  result.text = tick_label_text(read_part(label.base, label.negative), raised);
  return result;
}

// The frame's two ends along a row (`horizontal`) or a column.
std::vector<double> frame_ends(const PlotFrame& frame, bool horizontal) {
  return {static_cast<double>(horizontal ? frame.upper.x : frame.upper.y),
          static_cast<double>(horizontal ? frame.lower.x : frame.lower.y)};
}

// What was read along one place: the axis, or else whether its labels were numbers (or carried a
// scale note) all the same, which makes them the axis's and another place's reading doubtful;
// and the height of the labels kept, where the axis was read.
struct PlaceReading {
  std::optional<AxisReading> axis;
  bool numbered = false;
  int text_height = 0;
};

// The middle height of the kept labels' digits, leaving out their raised powers.
int kept_text_height(const std::vector<AxisTick>& ticks, const std::vector<TickReading>& read) {
  std::vector<int> heights;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (read[i].kept && ticks[i].label) heights.push_back(ticks[i].label->base.height - 2);
  }
  if (heights.empty()) return 0;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  return heights[heights.size() / 2];
}

PlaceReading read_axis(PictureCanvas& canvas, int width, int height, const PlotFrame& frame,
                       const AxisPlace& place, bool logarithmic, LabelOcr& ocr) {
  AxisReading reading;
  std::vector<std::string> sure_texts;  // the labels' texts that are sure, the others empty
  const std::vector<AxisTick> ticks = find_axis_ticks(canvas, width, height, frame, place);
  if (has_scale_note(canvas, width, height, frame, place, ticks, ocr)) {
    return PlaceReading{std::nullopt, true, 0};
  }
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
  const std::vector<double> corners = frame_ends(frame, place.horizontal);
  const std::optional<AxisLine> line =
      fit_axis(reading.ticks, logarithmic ? AxisScale::Logarithmic : AxisScale::Either, corners);
  if (!line) {
    const bool numbered = std::any_of(values.begin(), values.end(),
                                      [](const std::optional<double>& value) { return value; });
    return PlaceReading{std::nullopt, numbered, 0};
  }
  reading.line = *line;
  const int text_height = kept_text_height(ticks, reading.ticks);
  return PlaceReading{std::move(reading), true, text_height};
}

// Whether two lines put the same values at the frame's ends, to within a pixel.
bool agree(const AxisLine& a, const AxisLine& b, const std::vector<double>& ends) {
  return a.logarithmic == b.logarithmic && std::all_of(ends.begin(), ends.end(), [&](double end) {
           const double difference = (a.offset + a.slope * end) - (b.offset + b.slope * end);
           return std::abs(difference) <= std::abs(a.slope) * kMostTickDisagreement;
         });
}

// An axis read where its labels are: along the frame's bottom (left) edge, else its top
// (right) one, labelled outside. Labels of numbers on an edge are the axis's: where they do not
// read, nothing is. Where neither edge has any, along a line across the frame labelled on either
// side, as an axis drawn through the other's zero, or labelled inside the frame, is; nothing
// where two such lines disagree. `text_height` is the other axis's labels', 0 where unknown.
PlaceReading read_axis_anywhere(PictureCanvas& canvas, int width, int height,
                                const PlotFrame& frame, bool horizontal, bool logarithmic,
                                int text_height, LabelOcr& ocr) {
  for (const AxisEdge edge : horizontal ? std::vector{AxisEdge::Bottom, AxisEdge::Top}
                                        : std::vector{AxisEdge::Left, AxisEdge::Right}) {
    AxisPlace place = edge_place(frame, edge);
    place.text_height = text_height;
    PlaceReading read = read_axis(canvas, width, height, frame, place, logarithmic, ocr);
    if (read.numbered) return read;
  }
  // Labels facing the frame's inside; those outside its edges were looked for above.
  const int inside_first = horizontal ? frame.upper.y : frame.upper.x;
  const int inside_last = horizontal ? frame.lower.y : frame.lower.x;
  const std::vector<double> ends = frame_ends(frame, horizontal);
  PlaceReading found;
  for (const int line : lines_across(canvas, frame, horizontal)) {
    for (const int side : {+1, -1}) {
      if (line + side <= inside_first || line + side >= inside_last) continue;
      const AxisPlace place{horizontal, line, side, text_height};
      PlaceReading read = read_axis(canvas, width, height, frame, place, logarithmic, ocr);
      if (!read.axis) continue;
      if (found.axis && !agree(found.axis->line, read.axis->line, ends)) return {};
      if (!found.axis) found = std::move(read);
    }
  }
  return found;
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
  int text_height = 0;  // the horizontal axis's labels', which the vertical one's share
  if (!request.x0_given || !request.dx_given) {
    PlaceReading read =
        read_axis_anywhere(canvas, width, height, frame, true, request.scales.log_x, 0, ocr);
    result.horizontal = std::move(read.axis);
    text_height = read.text_height;
    if (!result.horizontal) throw Failure(FailureCode::HorizontalAxisUnread);
    const AxisLine& line = result.horizontal->line;
    result.scales.log_x = line.logarithmic;
    take_values(line, frame.upper.x, frame.lower.x, request.x0_given, request.dx_given, texts.x0,
                texts.dx, request.separator);
  }
  if (!request.y0_given || !request.dy_given) {
    result.vertical = read_axis_anywhere(canvas, width, height, frame, false, request.scales.log_y,
                                         text_height, ocr)
                          .axis;
    if (!result.vertical) throw Failure(FailureCode::VerticalAxisUnread);
    const AxisLine& line = result.vertical->line;
    result.scales.log_y = line.logarithmic;
    take_values(line, frame.lower.y, frame.upper.y, request.y0_given, request.dy_given, texts.y0,
                texts.dy, request.separator);
  }
  return result;
}

}  // namespace trazel
