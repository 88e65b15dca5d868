/*
 * Builds a table of powers of ten on first use and then answers by lookup. Each 5^k is kept as an
 * exact big integer, while the factor 2^k only shifts the exponent. Every entry is rounded once
 * from its exact value, so no error passes from one power to the next.
 */
#include "engine/power_of_ten.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace trazel {
namespace {

// A non-negative integer as 64-bit words, least significant first.
using BigInteger = std::vector<std::uint64_t>;

void multiply_by_five(BigInteger& number) {
  std::uint64_t carry = 0;
  for (std::uint64_t& word : number) {
    // The carry is at most 4, so the product fits easily in 128 bits.
    const unsigned __int128 product = static_cast<unsigned __int128>(word) * 5 + carry;
    word = static_cast<std::uint64_t>(product);
    carry = static_cast<std::uint64_t>(product >> 64);
  }
  if (carry != 0) number.push_back(carry);
}

bool bit_at(const BigInteger& number, long position) {
  return (number[static_cast<std::size_t>(position / 64)] >> (position % 64) & 1) != 0;
}

bool any_bit_below(const BigInteger& number, long position) {
  const auto word = static_cast<std::size_t>(position / 64);
  for (std::size_t i = 0; i < word; ++i) {
    if (number[i] != 0) return true;
  }
  return (number[word] & ((std::uint64_t{1} << (position % 64)) - 1)) != 0;
}

// 5^k x 2^k, its top 64 bits rounded to nearest, ties to even, by the bits below them.
ExtendedBits rounded_power_of_ten(const BigInteger& power_of_five, int k) {
  const long length =
      static_cast<long>(power_of_five.size()) * 64 - std::countl_zero(power_of_five.back());
  std::uint64_t significand = 0;
  for (long position = length - 1; position >= length - 64; --position) {
    // Positions below bit 0 supply zeros, so a short number is left-aligned: for k = 0, 1 becomes
    // 2^63 with power -63, giving the biased exponent 16383.
    significand = significand << 1 | (position >= 0 && bit_at(power_of_five, position) ? 1 : 0);
  }
  long power = length - 64 + k;
  const long round_position = length - 65;
  if (round_position >= 0 && bit_at(power_of_five, round_position)) {
    // The highest dropped bit is set, so the rest is at least half; an exact half rounds up only
    // from an odd significand.
    if (any_bit_below(power_of_five, round_position) || (significand & 1) != 0) {
      ++significand;
      // Rounding up all ones wraps to zero; the value is then 2^63 with the power one higher.
      if (significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++power;
      }
    }
  }
  return ExtendedBits{significand, static_cast<std::uint16_t>(power + 63 + 16383)};
}

std::vector<ExtendedBits> powers_of_ten() {
  std::vector<ExtendedBits> powers;
  powers.reserve(kLargestPowerOfTen + 1);
  BigInteger power_of_five{1};
  for (int k = 0; k <= kLargestPowerOfTen; ++k) {
    powers.push_back(rounded_power_of_ten(power_of_five, k));
    multiply_by_five(power_of_five);
  }
  return powers;
}

}  // namespace

ExtendedBits power_of_ten(int k) {
  static const std::vector<ExtendedBits> powers = powers_of_ten();
  // The index is not checked, so k must lie within 0 to kLargestPowerOfTen.
  return powers[static_cast<std::size_t>(k)];
}

}  // namespace trazel
