#pragma once

#include <compare>
#include <cstdint>

#include "engine/extended_bits.h"

namespace trazel {

// The 80-bit extended format in software, on 64- and 128-bit integers, so that every
// processor computes the same bits. Each operation is rounded to nearest, ties to even.
// Invalid operations, division by zero and overflow throw Failure with the message the
// processor's extended format raises; underflow gives subnormals or zero silently.
// No infinity or not-a-number is ever made, so every value is finite.
//
// Below the normal range a result is rounded once, at the precision the subnormal has left,
// as the x87 does with its underflow exception masked; the two agree there bit for bit too.
// What the x87 holds beyond this type (infinities, not-a-numbers and the non-canonical
// pseudo-denormals and unnormals) no operation here makes, and from_bits does not take it.
class SoftExtended {
 public:
  SoftExtended() = default;  // +0

  static SoftExtended from_integer(std::int64_t value);  // exact
  static SoftExtended from_single(float value);          // exact; throws for infinity or NaN
  static SoftExtended from_bits(ExtendedBits bits);      // a finite, canonical encoding
  ExtendedBits bits() const;

  // Rounded to the nearest single or double; throws "Floating point overflow" beyond its range.
  float to_single() const;
  double to_double() const;

  bool is_negative() const { return negative_; }  // also for -0

  SoftExtended operator-() const;
  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);

  // -0 equals +0.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend std::weak_ordering operator<=>(SoftExtended a, SoftExtended b);

 private:
  SoftExtended(bool negative, std::uint16_t exponent, std::uint64_t significand)
      : negative_(negative), exponent_(exponent), significand_(significand) {}

  bool is_zero() const { return significand_ == 0; }
  // The value's magnitude is significand x 2^power.
  int power() const;

  // negative ? -magnitude x 2^power : magnitude x 2^power, rounded; 0 < magnitude.
  static SoftExtended rounded(bool negative, unsigned __int128 magnitude, int power);
  static SoftExtended sum(SoftExtended a, SoftExtended b);

  bool negative_ = false;
  std::uint16_t exponent_ = 0;  // biased, 0 for zero and the subnormals
  std::uint64_t significand_ = 0;
};

}  // namespace trazel
