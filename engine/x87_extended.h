#pragma once

#if !defined(__x86_64__) && !defined(__i386__)
#error "The x87 extended format exists on x86 processors only"
#endif

#include <cfloat>
#include <cmath>
#include <compare>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/extended_bits.h"
#include "engine/failure.h"

namespace trazel {

static_assert(std::numeric_limits<long double>::digits == 64,
              "long double is the x87 extended format on x86");

// The 80-bit extended format of the x86 processor itself, with the same operations and
// failures as SoftExtended. The processor's exceptions stay masked; a result that became
// infinite is an overflow, and a zero divisor is caught before dividing.
class X87Extended {
 public:
  X87Extended() = default;  // +0

  static X87Extended from_integer(std::int64_t value) {
    return X87Extended(static_cast<long double>(value));
  }
  static X87Extended from_single(float value) {
    if (!std::isfinite(value)) throw Failure(FailureCode::InvalidOperation);
    return X87Extended(value);
  }
  static X87Extended from_bits(ExtendedBits bits) {
    long double value = 0;
    std::memcpy(&value, &bits.significand, sizeof bits.significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof bits.significand, &bits.sign_exponent,
                sizeof bits.sign_exponent);
    return X87Extended(value);
  }
  ExtendedBits bits() const {
    ExtendedBits bits;
    std::memcpy(&bits.significand, &value_, sizeof bits.significand);
    std::memcpy(&bits.sign_exponent,
                reinterpret_cast<const char*>(&value_) + sizeof bits.significand,
                sizeof bits.sign_exponent);
    return bits;
  }

  // Values up to half a last place above the largest finite one round down to it; from there
  // on, a tie going to the even neighbour, they round to infinity.
  float to_single() const {
    constexpr long double kBound = (2.0L - 0x1p-24L) * 0x1p127L;
    if (std::fabs(value_) >= kBound) throw Failure(FailureCode::Overflow);
    if (std::fabs(value_) > FLT_MAX) return std::signbit(value_) ? -FLT_MAX : FLT_MAX;
    return static_cast<float>(value_);
  }
  double to_double() const {
    constexpr long double kBound = (2.0L - 0x1p-53L) * 0x1p1023L;
    if (std::fabs(value_) >= kBound) throw Failure(FailureCode::Overflow);
    if (std::fabs(value_) > DBL_MAX) return std::signbit(value_) ? -DBL_MAX : DBL_MAX;
    return static_cast<double>(value_);
  }

  bool is_negative() const { return std::signbit(value_); }

  X87Extended operator-() const { return X87Extended(-value_); }
  friend X87Extended operator+(X87Extended a, X87Extended b) {
    return checked(a.value_ + b.value_);
  }
  friend X87Extended operator-(X87Extended a, X87Extended b) {
    return checked(a.value_ - b.value_);
  }
  friend X87Extended operator*(X87Extended a, X87Extended b) {
    return checked(a.value_ * b.value_);
  }
  friend X87Extended operator/(X87Extended a, X87Extended b) {
    if (b.value_ == 0)
      throw Failure(a.value_ == 0 ? FailureCode::InvalidOperation : FailureCode::DivisionByZero);
    return checked(a.value_ / b.value_);
  }

  friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
  friend std::weak_ordering operator<=>(X87Extended a, X87Extended b) {
    if (a.value_ < b.value_) return std::weak_ordering::less;
    if (a.value_ > b.value_) return std::weak_ordering::greater;
    return std::weak_ordering::equivalent;
  }

 private:
  explicit X87Extended(long double value) : value_(value) {}

  static X87Extended checked(long double value) {
    if (std::isinf(value)) throw Failure(FailureCode::Overflow);
    return X87Extended(value);
  }

  long double value_ = 0;
};

}  // namespace trazel
