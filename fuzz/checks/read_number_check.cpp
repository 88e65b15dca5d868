#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "engine/failure.h"
#include "engine/number_reader.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/number_text.h"

namespace trazel::fuzz {
namespace {

// The parts of a text that the number grammar accepts: leading blanks, a sign, digits, the
// separator and more digits (at least one digit or the separator), an exponent whose digits
// stop being taken once it reaches 500, trailing blanks.
struct NumberParts {
  bool negative = false;
  std::string digits;  // before and after the separator, in order
  int fraction_digits = 0;
  int exponent = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<NumberParts> parse_number(std::string_view text, char separator) {
  std::size_t at = 0;
  const auto next_is = [&](auto test) { return at < text.size() && test(text[at]); };
  const auto is_blank = [](char c) { return c == ' '; };
  const auto is_sign = [](char c) { return c == '+' || c == '-'; };

  NumberParts parts;
  while (next_is(is_blank)) ++at;
  if (next_is(is_sign)) parts.negative = text[at++] == '-';
  while (next_is(is_digit)) parts.digits += text[at++];
  bool has_separator = false;
  if (next_is([separator](char c) { return c == separator; })) {
    has_separator = true;
    ++at;
    for (; next_is(is_digit); ++parts.fraction_digits) parts.digits += text[at++];
  }
  if (parts.digits.empty() && !has_separator) return std::nullopt;
  if (next_is([](char c) { return c == 'E' || c == 'e'; })) {
    ++at;
    bool negative_exponent = false;
    if (next_is(is_sign)) negative_exponent = text[at++] == '-';
    int exponent = 0;
    while (exponent < 500 && next_is(is_digit)) exponent = exponent * 10 + (text[at++] - '0');
    parts.exponent = negative_exponent ? -exponent : exponent;
  }
  while (next_is(is_blank)) ++at;
  if (at != text.size()) return std::nullopt;
  return parts;
}

// The value of a text with few digits and a moderate exponent, well inside the double range.
std::optional<double> plain_value(const NumberParts& parts) {
  const int power = parts.exponent - parts.fraction_digits;
  if (parts.digits.size() > 30 || std::abs(power) > 270) return std::nullopt;
  const std::string text = (parts.negative ? "-" : "") +
                           (parts.digits.empty() ? std::string("0") : parts.digits) + "e" +
                           std::to_string(power);
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

// Input: the first byte is the decimal separator, the rest the text. The reader gives a finite
// value or fails with exactly the one message quoting the whole text. With a plain separator
// it also accepts exactly the texts of the number grammar, and a text with few digits and a
// moderate exponent reads as its decimal value (to a relative 1e-12, far wider than the
// rounding of extended and double arithmetic, far narrower than any wrong digit or power).
void check_read_number(FuzzInput input) {
  if (input.empty()) return;
  const char separator = static_cast<char>(input[0]);
  const std::string_view text(reinterpret_cast<const char*>(input.data()) + 1, input.size() - 1);
  const std::string quoted = "'" + printable(text) + "'";

  std::optional<Extended> value;
  try {
    value = read_number(text, separator);
  } catch (const Failure& failure) {
    // A failure's text is a C string, so a NUL in the text ends the message there.
    const std::string message = failure.what();
    const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
    require(failure.code() == FailureCode::NotAValidNumber && message == expected.c_str(),
            "read_number(" + quoted + ") failed with \"" + printable(message) + "\"");
  }
  if (!is_plain_separator(separator)) return;

  const std::optional<NumberParts> parts = parse_number(text, separator);
  if (!parts) {
    require(!value, "read_number accepted the invalid text " + quoted);
    return;
  }
  const std::optional<double> expected = plain_value(*parts);
  if (!expected) return;
  require(value.has_value(), "read_number refused the valid text " + quoted);
  const double read = value->to_double();
  require(
      std::fabs(read - *expected) <= std::fabs(*expected) * 1e-12,
      "read_number(" + quoted + ") is " + number_text(read) + ", not " + number_text(*expected));
}

}  // namespace trazel::fuzz
