#include "engine/soft_extended.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/failure.h"

namespace trazel {
namespace {

using u128 = unsigned __int128;

constexpr int kBias = 16383;
constexpr int kLargestExponent = 32766;
constexpr int kPrecision = 64;
// The power of the last place of the subnormals and of the smallest normals: 1 - 16383 - 63.
constexpr int kLeastPower = 1 - kBias - (kPrecision - 1);

// A binary format that results are rounded into.
struct Format {
  int precision;      // significand bits, the leading one included
  int least_power;    // the power of the last place of the subnormals
  int largest_power;  // the power of the leading bit of the largest values
};

constexpr Format kExtended{kPrecision, kLeastPower, kLargestExponent - kBias};
constexpr Format kSingle{24, -149, 127};
constexpr Format kDouble{53, -1074, 1023};

int bit_length(u128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - std::countl_zero(high);
  return 64 - std::countl_zero(static_cast<std::uint64_t>(value));
}

// significand x 2^power with significand < 2^precision; a significand below 2^(precision-1)
// is a subnormal (power then is the format's least power) or zero.
struct Rounded {
  std::uint64_t significand;
  int power;
};

// magnitude x 2^power rounded to nearest, ties to even, into the format; gradual underflow
// below its normal range. Throws "Floating point overflow" beyond its range.
Rounded round_into(const Format& format, u128 magnitude, int power) {
  const int shift = std::max(bit_length(magnitude) - format.precision, format.least_power - power);
  Rounded result{0, power + shift};
  if (shift <= 0) {
    result.significand = static_cast<std::uint64_t>(magnitude << -shift);
  } else if (shift <= 128) {
    const u128 kept = shift == 128 ? 0 : magnitude >> shift;
    const u128 dropped = magnitude - (shift == 128 ? 0 : kept << shift);
    const u128 half = u128{1} << (shift - 1);
    const bool up = dropped > half || (dropped == half && (kept & 1) != 0);
    u128 significand = kept + (up ? 1 : 0);
    if (significand >> format.precision != 0) {
      significand >>= 1;
      ++result.power;
    }
    result.significand = static_cast<std::uint64_t>(significand);
  }
  // A shift beyond 128 drops less than half the last place: the result is zero.
  if (result.significand >> (format.precision - 1) != 0 &&
      result.power + format.precision - 1 > format.largest_power) {
    throw Failure(FailureCode::Overflow);
  }
  return result;
}

// The sign, biased exponent and fraction of a single or double from its rounded magnitude.
template <class Bits>
Bits encoded(const Format& format, bool negative, Rounded rounded, int bias) {
  const std::uint64_t leading = std::uint64_t{1} << (format.precision - 1);
  const bool normal = (rounded.significand & leading) != 0;
  const auto exponent = static_cast<Bits>(normal ? rounded.power + format.precision - 1 + bias : 0);
  const auto fraction = static_cast<Bits>(rounded.significand & (leading - 1));
  const int exponent_shift = format.precision - 1;
  const int sign_shift = static_cast<int>(sizeof(Bits) * 8 - 1);
  return static_cast<Bits>((Bits{negative} << sign_shift) | (exponent << exponent_shift) |
                           fraction);
}

}  // namespace

int SoftExtended::power() const { return std::max<int>(exponent_, 1) - kBias - (kPrecision - 1); }

SoftExtended SoftExtended::rounded(bool negative, u128 magnitude, int power) {
  const Rounded r = round_into(kExtended, magnitude, power);
  const bool normal = r.significand >> 63 != 0;
  const auto exponent = static_cast<std::uint16_t>(normal ? r.power + kPrecision - 1 + kBias : 0);
  return SoftExtended(negative, exponent, r.significand);
}

SoftExtended SoftExtended::from_integer(std::int64_t value) {
  if (value == 0) return SoftExtended();
  const auto magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return rounded(value < 0, magnitude, 0);
}

SoftExtended SoftExtended::from_single(float value) {
  if (!std::isfinite(value)) throw Failure(FailureCode::InvalidOperation);
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const bool negative = bits >> 31 != 0;
  const int exponent = static_cast<int>((bits >> 23) & 0xFFu);
  const std::uint32_t fraction = bits & 0x7FFFFFu;
  const std::uint32_t significand = exponent == 0 ? fraction : fraction | 0x800000u;
  if (significand == 0) return SoftExtended(negative, 0, 0);
  return rounded(negative, significand, std::max(exponent, 1) - 150);
}

SoftExtended SoftExtended::from_bits(ExtendedBits bits) {
  return SoftExtended((bits.sign_exponent & 0x8000u) != 0,
                      static_cast<std::uint16_t>(bits.sign_exponent & 0x7FFFu), bits.significand);
}

ExtendedBits SoftExtended::bits() const {
  return ExtendedBits{significand_,
                      static_cast<std::uint16_t>((negative_ ? 0x8000u : 0u) | exponent_)};
}

float SoftExtended::to_single() const {
  if (is_zero()) return negative_ ? -0.0f : 0.0f;
  const Rounded r = round_into(kSingle, significand_, power());
  return std::bit_cast<float>(encoded<std::uint32_t>(kSingle, negative_, r, 127));
}

double SoftExtended::to_double() const {
  if (is_zero()) return negative_ ? -0.0 : 0.0;
  const Rounded r = round_into(kDouble, significand_, power());
  return std::bit_cast<double>(encoded<std::uint64_t>(kDouble, negative_, r, 1023));
}

SoftExtended SoftExtended::operator-() const {
  return SoftExtended(!negative_, exponent_, significand_);
}

// Both operands are placed 63 bits up in 128 bits; the smaller one's bits shifted out below
// are kept as one sticky bit, which is all the rounding needs of them.
SoftExtended SoftExtended::sum(SoftExtended a, SoftExtended b) {
  if (b.is_zero()) {
    // x + 0 is x, but -0 + +0 is +0 when rounding to nearest.
    if (a.is_zero()) return SoftExtended(a.negative_ && b.negative_, 0, 0);
    return a;
  }
  if (a.is_zero()) return b;
  if (a.power() < b.power()) std::swap(a, b);
  const int distance = a.power() - b.power();
  const u128 larger = u128{a.significand_} << 63;
  const u128 smaller = u128{b.significand_} << 63;
  u128 aligned = 1;
  if (distance < 127) {
    aligned = smaller >> distance;
    if ((aligned << distance) != smaller) aligned |= 1;
  }
  const int power = a.power() - 63;
  if (a.negative_ == b.negative_) return rounded(a.negative_, larger + aligned, power);
  if (larger == aligned) return SoftExtended();
  if (larger > aligned) return rounded(a.negative_, larger - aligned, power);
  return rounded(b.negative_, aligned - larger, power);
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return SoftExtended::sum(a, b); }

SoftExtended operator-(SoftExtended a, SoftExtended b) { return SoftExtended::sum(a, -b); }

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.is_zero() || b.is_zero()) return SoftExtended(negative, 0, 0);
  return SoftExtended::rounded(negative, u128{a.significand_} * b.significand_,
                               a.power() + b.power());
}

// With both significands normalised the 128-by-64-bit quotient has 64 or 65 bits; two more
// quotient bits and a sticky bit for the remainder decide the rounding.
SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (b.is_zero())
    throw Failure(a.is_zero() ? FailureCode::InvalidOperation : FailureCode::DivisionByZero);
  const bool negative = a.negative_ != b.negative_;
  if (a.is_zero()) return SoftExtended(negative, 0, 0);
  const int a_shift = std::countl_zero(a.significand_);
  const int b_shift = std::countl_zero(b.significand_);
  const std::uint64_t divisor = b.significand_ << b_shift;
  const u128 dividend = u128{a.significand_ << a_shift} << 64;
  const u128 quotient = dividend / divisor;
  const u128 remainder = dividend % divisor;
  const u128 more = (remainder << 2) / divisor;
  const bool sticky = (remainder << 2) % divisor != 0;
  const u128 magnitude = (((quotient << 2) | more) << 1) | (sticky ? 1 : 0);
  const int power = (a.power() - a_shift) - (b.power() - b_shift) - 64 - 3;
  return SoftExtended::rounded(negative, magnitude, power);
}

bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }

std::weak_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (a.is_zero() && b.is_zero()) return std::weak_ordering::equivalent;
  if (a.negative_ != b.negative_) {
    return a.negative_ ? std::weak_ordering::less : std::weak_ordering::greater;
  }
  // Exponent, then significand, orders the magnitudes, the subnormals included.
  const auto magnitude = [](SoftExtended x) { return (u128{x.exponent_} << 64) | x.significand_; };
  const std::weak_ordering by_magnitude = magnitude(a) <=> magnitude(b);
  return a.negative_ ? 0 <=> by_magnitude : by_magnitude;
}

}  // namespace trazel
