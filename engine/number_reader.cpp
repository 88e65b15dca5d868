#include "engine/number_reader.h"

#include <cstdint>
#include <string>

#include "engine/failure.h"
#include "engine/power_of_ten.h"

namespace trazel {
namespace {

// The exponent takes no further digit once it has reached this.
constexpr int kExponentCap = 500;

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
template <class Real>
struct Mantissa {
  Real value;
  std::int64_t digits_after_separator = 0;
  bool has_digits = false;
};

template <class Real>
void take_digit_run(Cursor& cursor, Mantissa<Real>& mantissa, bool after_separator) {
  const Real ten = Real::from_integer(10);
  int digit = 0;
  while (cursor.take_digit(digit)) {
    mantissa.value = mantissa.value * ten + Real::from_integer(digit);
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

template <class Real>
Real power_of_ten_as(std::int64_t k) {
  return Real::from_bits(power_of_ten(static_cast<int>(k)));
}

// value x 10^k for an integral value. Powers beyond the extended range are split up, so
// that only a result beyond it overflows.
template <class Real>
Real scale_by_power_of_ten(Real value, std::int64_t k) {
  if (value == Real()) return value;
  if (k >= 0) {
    if (k > kLargestPowerOfTen) throw Failure(FailureCode::Overflow);
    return value * power_of_ten_as<Real>(k);
  }
  std::int64_t remaining = -k;
  while (remaining > kLargestPowerOfTen && value != Real()) {
    value = value / power_of_ten_as<Real>(kLargestPowerOfTen);
    remaining -= kLargestPowerOfTen;
  }
  return value / power_of_ten_as<Real>(remaining);
}

}  // namespace

// A value beyond the extended range, while the digits are taken or once they are scaled,
// makes the text invalid.
template <class Real>
Real read_number_as(std::string_view text, char separator) {
  const auto invalid = [text] {
    return Failure(FailureCode::NotAValidNumber, {std::string(text)});
  };

  Cursor cursor(text);
  cursor.skip_spaces();
  const bool negative = cursor.take('-');
  if (!negative) cursor.take('+');

  try {
    Mantissa<Real> mantissa;
    take_digit_run(cursor, mantissa, false);
    const bool has_separator = cursor.take(separator);
    if (has_separator) take_digit_run(cursor, mantissa, true);
    if (!mantissa.has_digits && !has_separator) throw invalid();

    const int exponent = take_exponent(cursor);
    cursor.skip_spaces();
    if (!cursor.at_end()) throw invalid();

    const Real value =
        scale_by_power_of_ten(mantissa.value, exponent - mantissa.digits_after_separator);
    return negative ? -value : value;
  } catch (const Failure&) {
    throw invalid();
  }
}

template SoftExtended read_number_as<SoftExtended>(std::string_view, char);
#ifdef TRAZEL_HAS_X87
template X87Extended read_number_as<X87Extended>(std::string_view, char);
#endif

}  // namespace trazel
