#include "figure/axes/tick_label_value.h"

#include <charconv>
#include <cmath>

namespace trazel {
namespace {

// "-", and its UTF-8 look-alikes: the minus sign U+2212 and the dashes U+2010 to U+2013.
std::string normalised(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool minus_sign = text.substr(i, 3) == "\xE2\x88\x92";
    const bool dash = text.substr(i, 2) == "\xE2\x80" && i + 2 < text.size() &&
                      static_cast<unsigned char>(text[i + 2]) >= 0x90 &&
                      static_cast<unsigned char>(text[i + 2]) <= 0x93;
    if (minus_sign || dash) {
      result += '-';
      i += 2;
    } else if (text[i] != ' ' && text[i] != '\n' && text[i] != '\t') {
      result += text[i];
    }
  }
  return result;
}

// A decimal number with an optional sign, digits and point, filling the whole text.
std::optional<double> decimal(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty() || text.find_first_of("eE") != std::string_view::npos) return std::nullopt;
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

std::optional<double> integer_exponent(std::string_view text) {
  const std::optional<double> exponent = decimal(text);
  if (!exponent || *exponent != std::floor(*exponent) || std::fabs(*exponent) > 300) {
    return std::nullopt;
  }
  return exponent;
}

}  // namespace

std::string tick_label_text(std::string_view base, std::string_view raised) {
  const std::string text = normalised(base);
  const std::string power = normalised(raised);
  return power.empty() ? text : text + "^" + power;
}

std::optional<double> tick_label_value(std::string_view text_read) {
  const std::string text = normalised(text_read);
  const std::string_view view(text);
  // m x 10^k and 10^k
  if (const std::size_t caret = view.find('^'); caret != std::string_view::npos) {
    const std::string_view power_base = view.substr(0, caret);
    const std::optional<double> exponent = integer_exponent(view.substr(caret + 1));
    if (!exponent) return std::nullopt;
    double factor = 1;
    std::string_view ten = power_base;
    if (const std::size_t times = power_base.find('x'); times != std::string_view::npos) {
      const std::optional<double> mantissa = decimal(power_base.substr(0, times));
      if (!mantissa) return std::nullopt;
      factor = *mantissa;
      ten = power_base.substr(times + 1);
    }
    if (ten != "10" && ten != "-10") return std::nullopt;
    return (ten == "10" ? factor : -factor) * std::pow(10.0, *exponent);
  }
  // m e k
  if (const std::size_t e = view.find_first_of("eE"); e != std::string_view::npos) {
    const std::optional<double> mantissa = decimal(view.substr(0, e));
    const std::optional<double> exponent = integer_exponent(view.substr(e + 1));
    if (!mantissa || !exponent) return std::nullopt;
    return *mantissa * std::pow(10.0, *exponent);
  }
  return decimal(view);
}

}  // namespace trazel
