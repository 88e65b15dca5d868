#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/failure.h"
#include "engine/point_list.h"

namespace trazel {
namespace {

constexpr int kDecimals = 3;
constexpr int kMostSignificantDigits = 7;
constexpr int kLargestFixedExponent = 7;

// |v| = 0.d1 d2 d3 ... x 10^exponent with d1 != 0 and no trailing zero; zero has no digits.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// Multiplies a decimal integer, most significant digit first, by a small factor.
void multiply(std::string& digits, int factor) {
  int carry = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int product = (*it - '0') * factor + carry;
    *it = static_cast<char>('0' + product % 10);
    carry = product / 10;
  }
  while (carry > 0) {
    digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
}

void drop_trailing_zeros(std::string& digits) { digits.erase(digits.find_last_not_of('0') + 1); }

// A single is an integer times a power of two, so its decimal expansion is finite:
// m x 2^e is m x 2^e for e >= 0 and m x 5^-e / 10^-e for e < 0.
Decimal exact_decimal(float value) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
  const int biased_exponent = static_cast<int>((bits >> 23) & 0xFFu);
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  const std::uint32_t significand = biased_exponent == 0 ? fraction : fraction | 0x800000u;
  const int power_of_two = (biased_exponent == 0 ? 1 : biased_exponent) - 150;
  if (significand == 0) return {};

  std::string digits = std::to_string(significand);
  for (int i = 0; i < std::abs(power_of_two); ++i) multiply(digits, power_of_two > 0 ? 2 : 5);
  const int exponent = static_cast<int>(digits.size()) + std::min(power_of_two, 0);
  drop_trailing_zeros(digits);
  return {digits, exponent};
}

// Keeps the digits down to the third decimal, at most seven, rounding half away from zero by
// the first digit dropped.
Decimal rounded(Decimal decimal) {
  const int kept = std::min(decimal.exponent + kDecimals, kMostSignificantDigits);
  if (kept < 0) return {};
  if (static_cast<int>(decimal.digits.size()) <= kept) return decimal;

  const bool round_up = decimal.digits[kept] >= '5';
  decimal.digits.resize(kept);
  if (round_up) {
    const std::size_t last_below_nine = decimal.digits.find_last_not_of('9');
    if (last_below_nine == std::string::npos) {
      decimal.digits = "1";
      ++decimal.exponent;
    } else {
      ++decimal.digits[last_below_nine];
      decimal.digits.resize(last_below_nine + 1);
    }
  }
  drop_trailing_zeros(decimal.digits);
  if (decimal.digits.empty()) return {};
  return decimal;
}

std::string scientific(const Decimal& decimal, char separator) {
  std::string text(1, decimal.digits[0]);
  if (decimal.digits.size() > 1) text += separator + decimal.digits.substr(1);
  return text + "E" + std::to_string(decimal.exponent - 1);
}

std::string fixed(const Decimal& decimal, char separator) {
  const int exponent = decimal.exponent;
  std::string integer_part = "0";
  std::string decimals;
  if (exponent > 0) {
    integer_part = decimal.digits.substr(0, exponent);
    integer_part.resize(exponent, '0');
    if (static_cast<int>(decimal.digits.size()) > exponent)
      decimals = decimal.digits.substr(exponent);
  } else {
    decimals = std::string(std::min(-exponent, kDecimals), '0') + decimal.digits;
  }
  decimals.resize(kDecimals, '0');
  return integer_part + separator + decimals;
}

}  // namespace

std::string format_value(float value, char separator) {
  if (!std::isfinite(value)) throw Failure(FailureCode::InvalidOperation);
  const Decimal decimal = rounded(exact_decimal(value));
  const std::string sign = std::signbit(value) && !decimal.digits.empty() ? "-" : "";
  if (decimal.exponent > kLargestFixedExponent) return sign + scientific(decimal, separator);
  return sign + fixed(decimal, separator);
}

}  // namespace trazel
