#pragma once

#include "engine/extended_bits.h"

namespace trazel {

// The largest power of ten below the extended range's limit (about 1.19e4932).
inline constexpr int kLargestPowerOfTen = 4932;

// 10^k rounded to nearest extended value, ties to even, for 0 <= k <= kLargestPowerOfTen:
// the same bits on every processor.
ExtendedBits power_of_ten(int k);

}  // namespace trazel
