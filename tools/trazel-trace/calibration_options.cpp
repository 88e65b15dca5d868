/*
 * Turns the texts of the calibration options into numbers and stores them in the job, either as a
 * map fitted through points or as one line per axis through two ticks. read_calibration first
 * rules out options that would give the same values twice, then has the texts parsed and checked.
 * Input the user can correct ends in a UsageError that names the option and mostly quotes the
 * text. The job's scales and decimal separator must be set beforehand, since the parsing depends
 * on them.
 */
#include "tools/trazel-trace/calibration_options.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/failure.h"
#include "engine/number_reader.h"
#include "figure/axes/reference_values.h"
#include "tools/trazel-trace/command_line.h"

namespace trazel {
namespace {

// One axis's option names and its word for messages, so that the same checks serve both axes.
struct AxisOptions {
  std::string tick;  // --x-tick
  std::string offset;
  std::string span;
  std::string log;
  std::string name;  // "horizontal"
};

const AxisOptions kHorizontal{"--x-tick", "--x0", "--dx", "--log-x", "horizontal"};
const AxisOptions kVertical{"--y-tick", "--y0", "--dy", "--log-y", "vertical"};

std::string conflict(const std::string& option, const std::string& other, const std::string& what) {
  return option + " and " + other + " both give " + what + "; give one of them";
}

// The text's two parts about the first `mark`, each read as a number.
std::optional<std::pair<double, double>> read_pair(std::string_view text, char mark,
                                                   char separator) {
  // "120=3.5" split at '=' gives 120 and 3.5. The result is empty when the mark is missing or when
  // read_number throws Failure for either part.
  const std::size_t at = text.find(mark);
  if (at == std::string_view::npos) return std::nullopt;
  try {
    return std::pair{read_number(text.substr(0, at), separator).to_double(),
                     read_number(text.substr(at + 1), separator).to_double()};
  } catch (const Failure&) {
    return std::nullopt;
  }
}

struct Tick {
  double pixel = 0;
  double value = 0;
};

std::optional<AxisLine> read_ticks(const std::vector<std::string>& texts, const AxisOptions& axis,
                                   bool logarithmic, char separator) {
  // No tick is not an error: the empty result says that this axis has no line from ticks.
  if (texts.empty()) return std::nullopt;
  if (texts.size() != 2) {
    throw UsageError(axis.tick + " is given " + std::to_string(texts.size()) +
                     (texts.size() == 1 ? " time" : " times") +
                     "; give it twice, at two ticks of the " + axis.name + " axis");
  }
  Tick ticks[2];
  for (std::size_t i = 0; i < 2; ++i) {
    const auto pair = read_pair(texts[i], '=', separator);
    if (!pair) {
      throw UsageError(axis.tick + " needs PIXEL=VALUE, two numbers, not '" + texts[i] + "'");
    }
    // A logarithm exists only for values above 0.
    if (logarithmic && pair->second <= 0) {
      throw UsageError(axis.tick + " with " + axis.log + " needs a value above 0, not '" +
                       texts[i] + "'");
    }
    ticks[i] = {pair->first, pair->second};
  }
  // Closer, a click's error would be the whole span between them.
  if (std::abs(ticks[0].pixel - ticks[1].pixel) < 1) {
    throw UsageError(axis.tick + " '" + texts[0] + "' and '" + texts[1] +
                     "' lie within a pixel of each other; give two ticks apart");
  }
  // Equal values at two pixels would give a line without slope, from which no scale can be had.
  if (ticks[0].value == ticks[1].value) {
    throw UsageError(axis.tick + " '" + texts[0] + "' and '" + texts[1] +
                     "' have the same value; give two ticks of different values");
  }
  return line_through(ticks[0].pixel, ticks[0].value, ticks[1].pixel, ticks[1].value, logarithmic);
}

// A typed value or --axes auto for the axis rules its ticks out.
void check_tick_alone(const std::vector<std::string>& texts, const AxisOptions& axis,
                      bool offset_given, bool span_given, bool axes_auto) {
  // The axis has ticks from here on, so any other source for its values is a conflict; the first
  // one found is reported.
  if (texts.empty()) return;
  const std::string what = "the " + axis.name + " axis's values";
  if (offset_given) throw UsageError(conflict(axis.tick, axis.offset, what));
  if (span_given) throw UsageError(conflict(axis.tick, axis.span, what));
  if (axes_auto) throw UsageError(conflict(axis.tick, "--axes auto", what));
}

PointMap read_points(const std::vector<std::string>& texts, AxisScales scales, char separator) {
  if (texts.size() < 3) {
    throw UsageError("--point is given " + std::to_string(texts.size()) +
                     (texts.size() == 1 ? " time" : " times") + "; give three points or more");
  }
  // A comma separating the decimals cannot also separate the two numbers.
  const char mark = separator == ',' ? ';' : ',';
  // The form shown in the message follows the separator: "X,Y=VX,VY" with a decimal point,
  // "X;Y=VX;VY" with a decimal comma, where "10;20=1,5;3" puts pixel (10, 20) at the values 1.5
  // and 3.
  const std::string form = std::string("X") + mark + "Y=VX" + mark + "VY";
  std::vector<GivenPoint> points;
  for (const std::string& text : texts) {
    const std::size_t equals = text.find('=');
    // Without '=' the position is npos and substr takes the whole text. The test below is needed
    // then, because npos + 1 wraps to 0 and the pixel part would be read again as the values.
    const auto pixel = read_pair(std::string_view(text).substr(0, equals), mark, separator);
    const auto values = equals == std::string::npos
                            ? std::nullopt
                            : read_pair(std::string_view(text).substr(equals + 1), mark, separator);
    if (!pixel || !values) {
      std::string message = "--point needs " + form;
      message += ", four numbers, not '" + text + "'";
      throw UsageError(message);
    }
    // Decides which option the message names; when both values are out of range, it is --log-x.
    const bool x_below = scales.log_x && values->first <= 0;
    if (x_below || (scales.log_y && values->second <= 0)) {
      throw UsageError(std::string("--point with ") + (x_below ? "--log-x" : "--log-y") +
                       " needs values above 0 on that axis, not '" + text + "'");
    }
    points.push_back({pixel->first, pixel->second, values->first, values->second});
  }
  // The fit yields no map when the points do not determine one, which is reported as an error in
  // the input.
  const std::optional<PointMap> map = PointMap::fit(points, scales);
  if (!map) {
    throw UsageError(
        "--point: the points' pixels, or their values, lie on one line; give three "
        "points not in a line");
  }
  return *map;
}

}  // namespace

void read_calibration(const CalibrationTexts& texts, const AxesRequest& given, bool axes_auto,
                      JobSettings& job) {
  if (!texts.points.empty()) {
    // Points fix both axes at once, so a tick, a typed value or --axes auto for either axis
    // conflicts with them. Only the first conflict in the order below is named.
    const bool typed = given.x0_given || given.dx_given || given.y0_given || given.dy_given;
    const std::string other = !texts.x_ticks.empty()   ? kHorizontal.tick
                              : !texts.y_ticks.empty() ? kVertical.tick
                              : axes_auto              ? "--axes auto"
                              : typed                  ? "--x0, --dx, --y0 or --dy"
                                                       : "";
    if (!other.empty()) throw UsageError(conflict("--point", other, "the values"));
    job.points = read_points(texts.points, job.scales, job.separator);
    // The job's tick lines are left as they were.
    return;
  }
  // Both axes are checked for conflicts before any tick is parsed, so a conflict on the vertical
  // axis is reported ahead of a malformed horizontal tick.
  check_tick_alone(texts.x_ticks, kHorizontal, given.x0_given, given.dx_given, axes_auto);
  check_tick_alone(texts.y_ticks, kVertical, given.y0_given, given.dy_given, axes_auto);
  job.x_ticks = read_ticks(texts.x_ticks, kHorizontal, job.scales.log_x, job.separator);
  job.y_ticks = read_ticks(texts.y_ticks, kVertical, job.scales.log_y, job.separator);
}

}  // namespace trazel
