/*
 * Writes an axis line out as two reference texts, and builds such a line from two known ticks.
 */
#include "figure/axes/reference_values.h"

#include <charconv>
#include <cmath>

namespace trazel {
namespace {

std::string value_text(double value, char separator) {
  char text[64];
  // Ignores the locale, so the decimal mark is '.' until replaced below; 64 characters hold any
  // double.
  const auto written = std::to_chars(text, text + sizeof text, value);
  std::string result(text, written.ptr);
  for (char& c : result) {
    if (c == '.') c = separator;
  }
  return result;
}

}  // namespace

ReferenceTexts reference_texts(const AxisLine& line, double first, double second, char separator) {
  const double at_first = line.value_at(first);
  // A difference on either scale: values 10 and 1000 give "10" and "990".
  return {value_text(at_first, separator), value_text(line.value_at(second) - at_first, separator)};
}

AxisLine line_through(double pixel_a, double value_a, double pixel_b, double value_b,
                      bool logarithmic) {
  const auto scaled = [logarithmic](double value) {
    return logarithmic ? std::log10(value) : value;
  };
  // The pixels must differ. Logarithmic, value 1 at pixel 100 and 100 at pixel 300 give slope 0.01
  // and intercept -1.
  const double slope = (scaled(value_b) - scaled(value_a)) / (pixel_b - pixel_a);
  return {logarithmic, scaled(value_a) - slope * pixel_a, slope};
}

}  // namespace trazel
