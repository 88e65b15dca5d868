#include "figure/axes/label_parts.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace trazel {
namespace {

constexpr std::array<std::string_view, 4> kCurrencies = {"$", "\xE2\x82\xAC", "\xC2\xA3",
                                                         "\xC2\xA5"};  // $ € £ ¥
// The SI prefixes and the powers of 1000 they stand for.
constexpr std::array<std::pair<std::string_view, int>, 5> kPrefixes = {{
    {"k", 1},
    {"M", 2},
    {"m", -1},
    {"\xC2\xB5", -2},  // µ
    {"n", -3},
}};
// The units written after a number on tick labels, of the letters the OCR engine reads.
constexpr std::array<std::string_view, 5> kUnits = {"s", "Hz", "V", "W", "m"};

// The largest power of ten a label may be multiplied by: beyond it a double overflows.
constexpr double kLargestExponent = 300;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_unit(std::string_view text) {
  return std::find(kUnits.begin(), kUnits.end(), text) != kUnits.end();
}

// Takes a currency's sign off the front of the text, and says which.
std::optional<std::string_view> take_currency(std::string_view& text) {
  for (const std::string_view sign : kCurrencies) {
    if (text.starts_with(sign)) {
      text.remove_prefix(sign.size());
      return sign;
    }
  }
  return std::nullopt;
}

// Takes a leading '-' or '+' off the text: true for '-'.
bool take_sign(std::string_view& text) {
  if (!text.starts_with('-') && !text.starts_with('+')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

// Takes the longest run of digits and separators off the front of the text; nothing when it
// holds no digit.
std::optional<std::string> take_digits(std::string_view& text) {
  const std::size_t end = std::min(text.find_first_not_of("0123456789.,"), text.size());
  const std::string_view run = text.substr(0, end);
  text.remove_prefix(end);
  if (std::none_of(run.begin(), run.end(), is_digit)) return std::nullopt;
  return std::string(run);
}

// A sign and digits, as an exponent is written.
std::optional<std::string> take_exponent(std::string_view& text) {
  const bool negative = take_sign(text);
  const std::optional<std::string> digits = take_digits(text);
  if (!digits) return std::nullopt;
  return negative ? "-" + *digits : *digits;
}

// What follows the number: nothing, "%", a currency's sign, a unit's symbol, or an SI prefix
// alone or before a unit's symbol. After a currency's sign only a prefix alone ("$3M").
bool read_suffix(std::string_view text, LabelParts& parts) {
  if (text.empty()) return true;
  const bool priced = !parts.unit.empty();
  for (const auto& [prefix, power] : kPrefixes) {
    const std::string_view rest = text.substr(std::min(prefix.size(), text.size()));
    if (text.starts_with(prefix) && (rest.empty() || (!priced && is_unit(rest)))) {
      parts.prefix = prefix;
      if (!priced) parts.unit = rest;
      return true;
    }
  }
  if (priced) return false;
  if (text == "%") {
    parts.unit = text;
    return true;
  }
  if (const auto currency = take_currency(text)) {
    parts.unit = *currency;
    return text.empty();
  }
  parts.unit = text;
  return is_unit(text);
}

// The whole part's digits without its group separators, if they are where they belong: the
// first group 1 to 3 digits but not a lone 0, the others 3 digits each.
std::optional<std::string> ungrouped(std::string_view whole, char group, bool grouped) {
  if (whole.find(group) == std::string_view::npos) {
    if (!std::all_of(whole.begin(), whole.end(), is_digit)) return std::nullopt;
    return std::string(whole);
  }
  if (!grouped) return std::nullopt;
  std::string digits;
  for (std::size_t start = 0; start <= whole.size();) {
    const std::size_t end = std::min(whole.find(group, start), whole.size());
    const std::string_view part = whole.substr(start, end - start);
    const bool placed =
        start == 0 ? !part.empty() && part.size() <= 3 && part != "0" : part.size() == 3;
    if (!placed || !std::all_of(part.begin(), part.end(), is_digit)) return std::nullopt;
    digits += part;
    start = end + 1;
  }
  return digits;
}

// The digits as a number with those separators; `grouped` allows group separators.
std::optional<double> number(std::string_view digits, Separators separators, bool grouped) {
  const std::size_t mark = digits.find(separators.decimal);
  const std::optional<std::string> whole =
      ungrouped(digits.substr(0, mark), separators.group, grouped);
  if (!whole) return std::nullopt;
  std::string plain = whole->empty() ? "0" : *whole;
  if (mark != std::string_view::npos) {
    const std::string_view decimals = digits.substr(mark + 1);
    if (decimals.empty() || !std::all_of(decimals.begin(), decimals.end(), is_digit)) {
      return std::nullopt;
    }
    plain += "." + std::string(decimals);
  } else if (whole->empty()) {
    return std::nullopt;
  }
  double value = 0;
  const char* end = plain.data() + plain.size();
  const auto result = std::from_chars(plain.data(), end, value, std::chars_format::fixed);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<LabelParts> label_parts(std::string_view text) {
  LabelParts parts;
  std::optional<std::string_view> currency = take_currency(text);
  parts.negative = take_sign(text);
  if (!currency) currency = take_currency(text);
  if (currency) parts.unit = *currency;
  const std::optional<std::string> digits = take_digits(text);
  if (!digits) return std::nullopt;
  parts.digits = *digits;
  if (text.starts_with('e') || text.starts_with('E')) {
    text.remove_prefix(1);
    parts.exponent = take_exponent(text);
    parts.whole_exponent = true;
    if (!parts.exponent) return std::nullopt;
  } else if (text.starts_with("x10^") || (parts.digits == "10" && text.starts_with('^'))) {
    if (text.front() == '^') parts.digits = "1";  // 10^k is 1 x 10^k
    text.remove_prefix(text.find('^') + 1);
    parts.exponent = take_exponent(text);
    if (!parts.exponent) return std::nullopt;
  }
  if (!read_suffix(text, parts)) return std::nullopt;
  return parts;
}

std::optional<double> parts_value(const LabelParts& parts, Separators separators) {
  std::optional<double> value = number(parts.digits, separators, true);
  if (!value) return std::nullopt;
  if (parts.exponent) {
    std::string_view text = *parts.exponent;
    const bool negative = take_sign(text);
    const std::optional<double> exponent = number(text, separators, false);
    if (!exponent || *exponent > kLargestExponent) return std::nullopt;
    if (parts.whole_exponent && *exponent != std::floor(*exponent)) return std::nullopt;
    *value *= std::pow(10.0, negative ? -*exponent : *exponent);
  }
  *value *= std::pow(1000.0, prefix_power(parts.prefix));
  return parts.negative ? -*value : *value;
}

int prefix_power(std::string_view prefix) {
  for (const auto& [known, power] : kPrefixes) {
    if (prefix == known) return power;
  }
  return 0;
}

}  // namespace trazel
