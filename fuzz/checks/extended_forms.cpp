/*
 * Runs one table of operations on a pair of operands through two implementations of the same
 * extended type and reports the first entry where they disagree. first_difference fills the table
 * once per implementation by way of outcomes, where attempt turns a raised Failure into a
 * comparable value, then walks both tables in step and puts the first mismatch into words.
 * OperandSource supplies pairs from a seeded sequence and passes every operand through canonical,
 * since the comparison expects that encoding.
 */
#include "fuzz/checks/extended_forms.h"

#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

#include "engine/failure.h"
#include "engine/soft_extended.h"
#include "engine/x87_extended.h"

namespace trazel::fuzz {
namespace {

// What one operation gave: the bits of its result, or the failure it raised.
struct Outcome {
  std::uint64_t low = 0;
  // Holds the sign and exponent of an extended result and stays 0 for results that fit in low.
  std::uint32_t high = 0;
  std::string failure;

  // Failure texts are compared too, so both forms must fail with the same message, not merely both
  // fail.
  bool operator==(const Outcome&) const = default;
};

Outcome outcome(ExtendedBits bits) { return Outcome{bits.significand, bits.sign_exponent, {}}; }
Outcome outcome(std::uint64_t bits) { return Outcome{bits, 0, {}}; }

template <class Operation>
Outcome attempt(Operation operation) {
  try {
    return operation();
  } catch (const Failure& failure) {
    return Outcome{0, 0, failure.what()};
  }
}

// Entry i names slot i of the list in outcomes, so the two must change together. A slot left out
// there would still compile and compare equal, being a default Outcome on both sides.
constexpr std::array kOperationNames = {
    "a + b",  "a - b",         "a * b",         "a / b",        "-a",          "a <=> b",
    "a == b", "a.to_single()", "a.to_double()", "from_integer", "from_single", "a.is_negative()",
};

template <class Real>
std::array<Outcome, kOperationNames.size()> outcomes(ExtendedBits a_bits, ExtendedBits b_bits) {
  const Real a = Real::from_bits(a_bits);
  const Real b = Real::from_bits(b_bits);
  const auto order = [](std::weak_ordering o) { return o < 0 ? 0u : o == 0 ? 1u : 2u; };
  // Singles and doubles are compared by bit pattern, since == would take -0 and +0 for equal.
  return {
      attempt([&] { return outcome((a + b).bits()); }),
      attempt([&] { return outcome((a - b).bits()); }),
      attempt([&] { return outcome((a * b).bits()); }),
      attempt([&] { return outcome((a / b).bits()); }),
      attempt([&] { return outcome((-a).bits()); }),
      attempt([&] { return outcome(std::uint64_t{order(a <=> b)}); }),
      attempt([&] { return outcome(std::uint64_t{a == b}); }),
      attempt([&] { return outcome(std::uint64_t{std::bit_cast<std::uint32_t>(a.to_single())}); }),
      attempt([&] { return outcome(std::bit_cast<std::uint64_t>(a.to_double())); }),
      attempt([&] {
        // A normal b has its top bit set and so gives a negative integer: 0x8000000000000000
        // becomes -2^63.
        return outcome(Real::from_integer(static_cast<std::int64_t>(b_bits.significand)).bits());
      }),
      attempt([&] {
        // These low 32 bits can form any single, infinities and NaNs included.
        const auto single = static_cast<std::uint32_t>(b_bits.significand);
        return outcome(Real::from_single(std::bit_cast<float>(single)).bits());
      }),
      attempt([&] { return outcome(std::uint64_t{a.is_negative()}); }),
  };
}

std::string outcome_text(const Outcome& outcome) {
  if (!outcome.failure.empty()) return "\"" + outcome.failure + "\"";
  char text[40];
  std::snprintf(text, sizeof text, "0x%04X:%016llX", static_cast<unsigned>(outcome.high),
                static_cast<unsigned long long>(outcome.low));
  return text;
}

}  // namespace

ExtendedBits canonical(ExtendedBits bits) {
  std::uint16_t exponent = bits.sign_exponent & 0x7FFFu;
  // For example 0xFFFF:0000000000000000 becomes 0xFFFE:8000000000000000: the sign stays, the
  // exponent drops by one and the leading bit is set.
  if (exponent == 0x7FFFu) exponent = 0x7FFEu;
  const std::uint64_t leading = std::uint64_t{1} << 63;
  const std::uint64_t significand =
      exponent == 0 ? bits.significand & ~leading : bits.significand | leading;
  return ExtendedBits{significand,
                      static_cast<std::uint16_t>((bits.sign_exponent & 0x8000u) | exponent)};
}

std::string bits_text(ExtendedBits bits) { return outcome_text(outcome(bits)); }

std::string first_difference(ExtendedBits a, ExtendedBits b) {
  const auto soft = outcomes<SoftExtended>(a, b);
  const auto x87 = outcomes<X87Extended>(a, b);
  for (std::size_t i = 0; i < soft.size(); ++i) {
    if (soft[i] != x87[i]) {
      return std::string(kOperationNames[i]) + " with a = " + bits_text(a) +
             ", b = " + bits_text(b) + ": software " + outcome_text(soft[i]) + ", x87 " +
             outcome_text(x87[i]);
    }
  }
  return "";
}

// splitmix64: small, fast and the same on every machine.
std::uint64_t OperandSource::next() {
  // Unsigned wraparound is intended; the odd step visits all 2^64 states before one repeats.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// Significands with long runs of ones or zeros at the end make ties and carries.
ExtendedBits OperandSource::operand_near(int exponent) {
  std::uint64_t significand = next();
  const std::uint64_t shape = next();
  // At most 63, since a shift by 64 would be undefined. With a run of 4, case 0 clears the low
  // four bits, case 1 sets them to 0xF, and the other two cases keep the random bits.
  const int run = static_cast<int>(shape % 64);
  switch ((shape >> 8) % 4) {
    case 0:
      significand &= ~std::uint64_t{0} << run;
      break;
    case 1:
      significand |= (std::uint64_t{1} << run) - 1;
      break;
    default:
      break;
  }
  exponent += static_cast<int>((shape >> 16) % 9) - 4;
  // Clamping must precede the cast below, where a negative exponent would spill into the sign bit.
  // It also makes the edges frequent: around place 0, five of the nine offsets end at 0.
  exponent = exponent < 0 ? 0 : exponent > 0x7FFE ? 0x7FFE : exponent;
  const auto sign = static_cast<std::uint16_t>((shape >> 24) & 0x8000u);
  return canonical(ExtendedBits{significand, static_cast<std::uint16_t>(sign | exponent)});
}

void OperandSource::next_pair(ExtendedBits& a, ExtendedBits& b) {
  // Exponents of the edges: extended underflow and overflow, and those of double and single.
  constexpr int kPlaces[] = {0,
                             1,
                             64,
                             0x3FFF,
                             0x3FFF + 63,
                             0x7FFE,
                             0x7FFE - 63,
                             0x3FFF + 127,
                             0x3FFF - 126,
                             0x3FFF - 149,
                             0x3FFF + 1023,
                             0x3FFF - 1022,
                             0x3FFF - 1074,
                             0x3FFF + 8191,
                             0x3FFF - 8191};
  const std::uint64_t choice = next();
  // One choice in four takes a place anywhere from 0 to 0x7FFE, the others one from the table.
  const int place = choice % 4 == 0 ? static_cast<int>((choice >> 8) % 0x7FFF)
                                    : kPlaces[(choice >> 8) % std::size(kPlaces)];
  a = operand_near(place);
  // Close exponents make cancellation and alignment by a few bits; far ones the sticky bit.
  const int b_place = (choice >> 40) % 2 == 0 ? (a.sign_exponent & 0x7FFF)
                      : (choice >> 41) % 2 == 0
                          ? (a.sign_exponent & 0x7FFF) + 60 - (choice >> 48) % 120
                          : static_cast<int>((choice >> 48) % 0x7FFF);
  // b_place may be negative: the unsigned subtraction wraps, and the conversion to int brings the
  // small value back. Exponent 0 with remainder 119 gives -59, which operand_near clamps to 0.
  b = operand_near(b_place);
}

}  // namespace trazel::fuzz
