#pragma once

#include <cstdint>
#include <string>

#include "engine/extended_bits.h"

namespace trazel::fuzz {

// Makes any 80 bits a finite value in the one encoding both forms use: the leading bit set
// exactly for the normal exponents, and the infinity/not-a-number exponent taken one lower.
ExtendedBits canonical(ExtendedBits bits);

// Runs every operation of the extended type (the four of arithmetic, negation, comparison,
// rounding to single and double, conversion from an integer and from a single) on a and b in
// the software form and on the x87 processor. Gives the first operation whose result bits or
// failure differ, with both outcomes, or "" when all agree. a and b must be canonical.
std::string first_difference(ExtendedBits a, ExtendedBits b);

// The text of a value's bits, such as 0x3FFF:8000000000000000 for 1.
std::string bits_text(ExtendedBits bits);

// A source of operands that reach the hard places often: ties, cancellation, values near
// overflow and underflow of the extended, double and single ranges.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : state_(seed) {}

  // A pair, the second often close in exponent to the first.
  void next_pair(ExtendedBits& a, ExtendedBits& b);

 private:
  std::uint64_t next();
  ExtendedBits operand_near(int exponent);

  std::uint64_t state_;
};

}  // namespace trazel::fuzz
