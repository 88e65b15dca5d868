#include <bit>
#include <cmath>
#include <optional>
#include <string>

#include "engine/failure.h"
#include "engine/number_reader.h"
#include "engine/point_list.h"
#include "fuzz/checks/byte_reader.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/number_text.h"

namespace trazel::fuzz {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A text of the form -?D+(sep D+)?(E D+)? taken apart.
struct WrittenNumber {
  bool negative = false;
  std::string integer;
  std::optional<std::string> fraction;
  std::optional<std::string> exponent;
};

std::optional<WrittenNumber> split_number(const std::string& text, char separator) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return text.substr(from, at - from);
  };
  WrittenNumber number;
  number.negative = at < text.size() && text[at] == '-';
  if (number.negative) ++at;
  number.integer = digits();
  if (at < text.size() && text[at] == separator) {
    ++at;
    number.fraction = digits();
  }
  if (at < text.size() && text[at] == 'E') {
    ++at;
    number.exponent = digits();
  }
  if (at != text.size() || number.integer.empty() ||
      (number.fraction && number.fraction->empty()) ||
      (number.exponent && number.exponent->empty())) {
    return std::nullopt;
  }
  return number;
}

int significant_digits(const WrittenNumber& number) {
  const std::string digits = number.integer + number.fraction.value_or("");
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

void require_form(const WrittenNumber& number, const std::string& text) {
  require(significant_digits(number) <= 7, "format_value wrote more than 7 digits: " + text);
  if (number.exponent) {
    require(number.integer.size() == 1 && number.integer != "0" &&
                (!number.fraction || number.fraction->back() != '0') &&
                number.exponent->front() != '0',
            "format_value wrote a malformed scientific form: " + text);
  } else {
    require(number.fraction && number.fraction->size() == 3 &&
                (number.integer.size() == 1 || number.integer.front() != '0'),
            "format_value wrote a malformed fixed form: " + text);
  }
}

// The power of ten of the text's leading digit place.
int leading_place(const WrittenNumber& number) {
  if (number.exponent) return std::stoi(*number.exponent);
  return static_cast<int>(number.integer.size()) - 1;
}

}  // namespace

// Input: four bytes, the bits of a single (little-endian), then the separator (a '.' when it is
// missing or not a plain separator). Only finite values are taken.
//
// For the text t of a value v:
// - t holds only digits, '-', 'E' and the separator, in the form -?D+(sep D+)?(E D+)?, with at
//   most seven significant digits; the fixed form has exactly three decimals and no leading
//   zero, the scientific form one nonzero digit before the separator, no trailing zero after
//   it and an unsigned exponent without leading zero;
// - read back with read_number, t gives w with: t is scientific exactly when |w| >= 10^7; a
//   '-' is written only when w is not zero;
// - w lies within half a unit of the place v was rounded at: the seventh significant digit,
//   but never finer than thousandths. With p the power of ten of t's leading digit place (the
//   number of integer digits less one in the fixed form, the exponent in the scientific form):
//       |w - v| <= max(0.001, 10^(p - 6)) / 2.
//   The bound is exact, except after a carry into a new leading digit (9999999.7 written 1E7,
//   99999.9996 written 100000.000), which makes p one greater than v's own leading place and
//   the bound one place wider. Trailing zeros of the scientific form are dropped, not rounded,
//   so they do not widen it. The check allows a further (|w| + unit) * 2^-50 for the rounding
//   of extended and double arithmetic in reading t and in forming the unit.
void check_format_value(FuzzInput input) {
  ByteReader reader(input);
  const float value = std::bit_cast<float>(reader.u32());
  if (!std::isfinite(value)) return;
  const char given = static_cast<char>(reader.byte());
  const char separator = is_plain_separator(given) && given != '\0' ? given : '.';

  const std::string text = format_value(value, separator);
  const std::string shown = "format_value(" + number_text(value) + ") = \"" + text + "\"";
  const std::optional<WrittenNumber> number = split_number(text, separator);
  require(number.has_value(), shown + " is not of the form -?D+(sep D+)?(E D+)?");
  require_form(*number, shown);

  double read_back = 0;
  try {
    read_back = read_number(text, separator).to_double();
  } catch (const Failure& failure) {
    throw PropertyBroken(shown + " does not read back: " + failure.what());
  }
  require(!number->negative || read_back != 0, shown + " has a sign but reads as zero");
  require(number->exponent.has_value() == (std::fabs(read_back) >= 1e7),
          shown + " uses the wrong form for its magnitude");

  const double unit = std::fmax(0.001, std::pow(10.0, leading_place(*number) - 6));
  const double error = std::fabs(read_back - static_cast<double>(value));
  const double allowed = unit / 2 + (std::fabs(read_back) + unit) * 0x1p-50;
  require(error <= allowed,
          shown + " is " + number_text(error) + " away, more than half of " + number_text(unit));
}

}  // namespace trazel::fuzz
