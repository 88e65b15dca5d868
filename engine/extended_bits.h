#pragma once

#include <cstdint>

namespace trazel {

// The 80-bit extended format as stored in memory: a 64-bit significand with an explicit
// leading bit, then the sign and a 15-bit exponent biased by 16383. A normal value has the
// leading bit set and an exponent from 1 to 32766; exponent 0 holds zero and the subnormals.
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;

  bool operator==(const ExtendedBits&) const = default;
};

}  // namespace trazel
