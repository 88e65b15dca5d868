#include "engine/number_reader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/failure.h"

namespace trazel {

static_assert(std::numeric_limits<long double>::digits == 64,
              "numbers are read in 80-bit extended precision");

namespace {

// The exponent takes no further digit once it has reached this.
constexpr int kExponentCap = 500;

// The largest power of ten below the extended range's limit (about 1.19e4932).
constexpr std::int64_t kLargestFinitePowerOfTen = 4932;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The characters of a text, read from the front.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool at_end() const { return position_ == text_.size(); }

  bool take(char c) {
    if (at_end() || text_[position_] != c) return false;
    ++position_;
    return true;
  }

  bool take_digit(int& digit) {
    if (at_end() || !is_digit(text_[position_])) return false;
    digit = text_[position_++] - '0';
    return true;
  }

  void skip_spaces() {
    while (take(' ')) {
    }
  }

 private:
  std::string_view text_;
  std::size_t position_ = 0;
};

// The digits of the number as one integer, built up the way the value is defined.
struct Mantissa {
  long double value = 0;
  std::int64_t digits_after_separator = 0;
  bool has_digits = false;
};

void take_digit_run(Cursor& cursor, Mantissa& mantissa, bool after_separator) {
  int digit = 0;
  while (cursor.take_digit(digit)) {
    mantissa.value = mantissa.value * 10 + digit;
    mantissa.has_digits = true;
    if (after_separator) ++mantissa.digits_after_separator;
  }
}

// An "E" without digits gives 0; digits beyond the cap stay unread and so spoil the text.
int take_exponent(Cursor& cursor) {
  if (!cursor.take('E') && !cursor.take('e')) return 0;
  const bool negative = cursor.take('-');
  if (!negative) cursor.take('+');
  int exponent = 0;
  int digit = 0;
  while (exponent < kExponentCap && cursor.take_digit(digit)) exponent = exponent * 10 + digit;
  return negative ? -exponent : exponent;
}

// value x 10^k for an integral value. Powers beyond the extended range are split up, so
// that only a result beyond it gives infinity.
long double scale_by_power_of_ten(long double value, std::int64_t k) {
  if (value == 0) return value;
  if (k >= 0) {
    if (k > kLargestFinitePowerOfTen) return std::numeric_limits<long double>::infinity();
    return value * std::pow(10.0L, static_cast<long double>(k));
  }
  std::int64_t remaining = -k;
  while (remaining > kLargestFinitePowerOfTen && value != 0) {
    value /= std::pow(10.0L, static_cast<long double>(kLargestFinitePowerOfTen));
    remaining -= kLargestFinitePowerOfTen;
  }
  return value / std::pow(10.0L, static_cast<long double>(remaining));
}

}  // namespace

long double read_number(std::string_view text, char separator) {
  const auto invalid = [text] {
    return Failure("'" + std::string(text) + "' is not a valid floating point value");
  };

  Cursor cursor(text);
  cursor.skip_spaces();
  const bool negative = cursor.take('-');
  if (!negative) cursor.take('+');

  Mantissa mantissa;
  take_digit_run(cursor, mantissa, false);
  const bool has_separator = cursor.take(separator);
  if (has_separator) take_digit_run(cursor, mantissa, true);
  if (!mantissa.has_digits && !has_separator) throw invalid();

  const int exponent = take_exponent(cursor);
  cursor.skip_spaces();
  if (!cursor.at_end()) throw invalid();

  long double value =
      scale_by_power_of_ten(mantissa.value, exponent - mantissa.digits_after_separator);
  if (std::isinf(value)) throw invalid();
  return negative ? -value : value;
}

}  // namespace trazel
