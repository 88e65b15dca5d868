/*
 * Checks a software floating point number of 80 bits: a sign, a 15-bit exponent biased by 0x3FFF
 * and a 64-bit significand whose leading bit is stored. Operands are built from raw encodings,
 * integers or singles, run through an operator or a conversion, and mostly compared as encodings
 * again, so that a wrong last bit or a lost sign of zero shows. For a nonzero exponent field the
 * value is significand * 2^(exponent - 0x3FFF - 63), from which the expected encodings follow.
 * Failures arrive as exceptions and are told apart by their text.
 */
#include "engine/soft_extended.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/failure.h"

namespace trazel {
namespace {

using X = SoftExtended;

constexpr std::uint64_t kLeading = std::uint64_t{1} << 63;

// The exponent field comes first here, while ExtendedBits takes the significand first;
// bits(0x3FFE, kLeading) is 2^-1.
X bits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return X::from_bits(ExtendedBits{significand, sign_exponent});
}

X integer(std::int64_t value) { return X::from_integer(value); }

const X kLargest = bits(0x7FFE, ~std::uint64_t{0});
// Exponent fields 0 and 1 share one scale, so this is exactly 2^63 times kSmallestSubnormal.
const X kSmallestNormal = bits(0x0001, kLeading);
const X kSmallestSubnormal = bits(0x0000, 1);
const X kHalf = bits(0x3FFE, kLeading);

TEST(SoftExtended, HoldsEveryIntegerExactly) {
  for (const std::int64_t value :
       {std::int64_t{1}, std::int64_t{-7}, std::int64_t{1} << 62,
        std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(value);
    // Exact, so that subtracting the integer's halves gives back zero.
    EXPECT_EQ(integer(value) - integer(value / 2) - integer(value - value / 2), X());
    EXPECT_EQ(integer(value).is_negative(), value < 0);
  }
  // -2^63 needs one significant bit: the exponent is 0x3FFF + 63 = 0x403E, and the sign adds
  // 0x8000.
  EXPECT_EQ(integer(std::numeric_limits<std::int64_t>::min()).bits(),
            (ExtendedBits{kLeading, 0xC03E}));
  // 2^63 - 1 has 63 one bits, so they move up by one place to fill the leading bit, and the
  // exponent is 0x3FFF + 62.
  EXPECT_EQ(integer(std::numeric_limits<std::int64_t>::max()).bits(),
            (ExtendedBits{~std::uint64_t{0} >> 1 << 1, 0x403D}));
  EXPECT_EQ(integer(1).bits(), (ExtendedBits{kLeading, 0x3FFF}));
}

// The operation runs while the table is being built, so one that throws ends the test before any
// case is compared.
struct RoundingCase {
  std::string what;
  X result;
  ExtendedBits expected;
};

// 2^63 has its last place at 1, so a half there is a tie.
TEST(SoftExtended, RoundsToNearestWithTiesToEven) {
  const X two_63 = bits(0x403E, kLeading);
  // Below 2^63 the places are only 0.5 apart, so taking away slightly more than 0.25 already gives
  // 2^63 - 0.5, all ones at 0x403D. The last quotient is 1 / (2 - 2^-63) = 0.5 * (1 + 2^-64 +
  // 2^-128 + ...): the 2^-64 alone would be a tie that stays down, and the smaller terms after it
  // push the result up by one place.
  const std::vector<RoundingCase> cases = {
      {"tie down to even", two_63 + kHalf, {kLeading, 0x403E}},
      {"tie up to even", (two_63 + integer(1)) + kHalf, {kLeading | 2, 0x403E}},
      {"above the tie", two_63 + bits(0x3FFE, kLeading | 1), {kLeading | 1, 0x403E}},
      {"a far smaller addend below the tie", two_63 + kSmallestSubnormal, {kLeading, 0x403E}},
      {"subtracting a tiny amount stays", two_63 - kSmallestSubnormal, {kLeading, 0x403E}},
      {"subtracting just over a half place",
       two_63 - bits(0x3FFD, kLeading | 1),
       {~std::uint64_t{0}, 0x403D}},
      {"carry into the next power",
       bits(0x403E, ~std::uint64_t{0}) + integer(1),
       {kLeading, 0x403F}},
      {"cancellation is exact",
       bits(0x3FFF, kLeading | 5) - bits(0x3FFF, kLeading | 4),
       {kLeading, 0x3FFF - 63}},
      // (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, and (1 + 3 2^-32)^2 has 4.5 last places at the end.
      {"a product's tie down",
       bits(0x3FFF, kLeading | 1u << 31) * bits(0x3FFF, kLeading | 1u << 31),
       {kLeading | std::uint64_t{1} << 32, 0x3FFF}},
      {"a product's tie up to even",
       bits(0x3FFF, kLeading | std::uint64_t{3} << 31) *
           bits(0x3FFF, kLeading | std::uint64_t{3} << 31),
       {kLeading | std::uint64_t{6} << 31 | 4, 0x3FFF}},
      {"a product rounded up",
       bits(0x3FFF, kLeading | 1) * bits(0x3FFF, kLeading | 1),
       {kLeading | 2, 0x3FFF}},
      {"one third", integer(1) / integer(3), {0xAAAAAAAAAAAAAAABu, 0x3FFD}},
      {"two thirds", integer(2) / integer(3), {0xAAAAAAAAAAAAAAABu, 0x3FFE}},
      {"a quotient whose first dropped bit decides",
       integer(1) / bits(0x3FFF, ~std::uint64_t{0}),
       {kLeading | 1, 0x3FFE}},
  };
  for (const RoundingCase& c : cases) {
    // Encodings are compared because == on the numbers themselves takes both zeros as equal.
    EXPECT_EQ(c.result.bits(), c.expected) << c.what;
  }
}

// A sum of zeros is negative only if both are; an exact cancellation gives the positive zero;
// products and quotients take their sign from the operands' signs, even when the result is zero.
TEST(SoftExtended, KeepsTheSignsOfZero) {
  const X negative_zero = -X();
  EXPECT_TRUE((negative_zero + negative_zero).is_negative());
  EXPECT_FALSE((negative_zero + X()).is_negative());
  EXPECT_FALSE((integer(5) - integer(5)).is_negative());
  EXPECT_TRUE((negative_zero * integer(3)).is_negative());
  EXPECT_TRUE((X() / integer(-3)).is_negative());
  EXPECT_TRUE(std::signbit(negative_zero.to_single()));
  EXPECT_EQ(negative_zero, X());
}

// Counted in units of the smallest subnormal, these are small integer sums: the smallest normal is
// 2^63 units, so one less is the subnormal 2^63 - 1, and adding the unit again carries into
// exponent field 1. None of them may throw, unlike an overflow.
TEST(SoftExtended, UnderflowsGraduallyAndSilently) {
  EXPECT_EQ((kSmallestNormal / integer(2)).bits(), (ExtendedBits{kLeading >> 1, 0}));
  EXPECT_EQ((kSmallestNormal - kSmallestSubnormal).bits(), (ExtendedBits{kLeading - 1, 0}));
  EXPECT_EQ((bits(0, kLeading - 1) + kSmallestSubnormal).bits(), (ExtendedBits{kLeading, 1}));
  // Half the smallest subnormal is a tie with zero, which is even; three halves go up to two.
  EXPECT_EQ((kSmallestSubnormal / integer(2)).bits(), (ExtendedBits{0, 0}));
  // 3 units halved are 1.5, a tie between 1 and 2 that goes to the even 2.
  EXPECT_EQ((bits(0, 3) / integer(2)).bits(), (ExtendedBits{2, 0}));
  EXPECT_EQ((-kSmallestSubnormal * kHalf).bits(), (ExtendedBits{0, 0x8000}));
  EXPECT_EQ((kSmallestNormal * kSmallestNormal).bits(), (ExtendedBits{0, 0}));
  // A subnormal operand is as good as any.
  EXPECT_EQ((kSmallestSubnormal * bits(0x3FFF + 63, kLeading)).bits(),
            (ExtendedBits{kLeading, 0x0001}));
  EXPECT_EQ((bits(0, 6) / bits(0, 3)).bits(), integer(2).bits());
}

TEST(SoftExtended, RaisesTheFailuresOfTheHardwareFormat) {
  // Turns an operation into the text of its failure, or "no failure" if it returns. Exceptions of
  // other types pass through and fail the test.
  const auto message_of = [](auto operation) -> std::string {
    try {
      operation();
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "no failure";
  };
  EXPECT_EQ(message_of([] { return integer(1) / X(); }), "Floating point division by zero");
  EXPECT_EQ(message_of([] { return integer(-1) / -X(); }), "Floating point division by zero");
  // Zero over zero has no meaningful quotient, so it is told apart from a nonzero number over
  // zero.
  EXPECT_EQ(message_of([] { return X() / X(); }), "Invalid floating point operation");
  EXPECT_EQ(message_of([] { return kLargest + kLargest; }), "Floating point overflow");
  EXPECT_EQ(message_of([] { return kLargest * integer(-2); }), "Floating point overflow");
  EXPECT_EQ(message_of([] { return kLargest / kHalf; }), "Floating point overflow");
  // Half a last place above the largest value is a tie that goes to the even 2^16384.
  EXPECT_EQ(message_of([] { return kLargest + bits(0x7FFE - 64, kLeading); }),
            "Floating point overflow");
  EXPECT_EQ(message_of([] { return X::from_single(INFINITY); }),
            "Invalid floating point operation");
  EXPECT_EQ(message_of([] { return X::from_single(NAN); }), "Invalid floating point operation");
  // The addend is just under half a last place of kLargest, so the sum rounds back down instead of
  // overflowing.
  EXPECT_EQ((kLargest + bits(0x7FFE - 65, ~std::uint64_t{0})).bits(), kLargest.bits());
  EXPECT_EQ((kLargest * integer(1)).bits(), kLargest.bits());
}

struct NarrowingCase {
  X value;
  float single;
  double double_value;
};

TEST(SoftExtended, RoundsToSingleAndDouble) {
  // Singles hold 24 significant bits, so 2^24 + 1 and 2^24 + 3 are ties, going to 2^24 and 2^24 +
  // 4. FLT_MAX / 2^25 is just under half a last place of FLT_MAX and drops out of the single.
  // 2^-148 / 3 is two thirds of the smallest single, 2^-149, and rounds up to it.
  const std::vector<NarrowingCase> cases = {
      {integer(1) / integer(10), 0.1f, 0.1},
      {integer(-3), -3.0f, -3.0},
      {integer(16777217), 16777216.0f, 16777217.0},  // a tie to even in the single
      {integer(16777219), 16777220.0f, 16777219.0},
      {X::from_single(FLT_MAX) + X::from_single(FLT_MAX) / integer(1 << 25), FLT_MAX,
       FLT_MAX * (1 + 0x1p-25)},
      {X::from_single(FLT_MIN) / integer(1 << 23), FLT_MIN / (1 << 23), FLT_MIN / (1 << 23)},
      {X::from_single(FLT_MIN) * integer(2) / integer(3 << 23), 0x1p-149f, 0x1p-148 / 3},
      {kSmallestSubnormal, 0.0f, 0.0},
      {X::from_integer(1) / integer(1 << 30) / integer(1 << 30) / integer(1 << 30), 0x1p-90f,
       0x1p-90},
  };
  for (const NarrowingCase& c : cases) {
    EXPECT_EQ(c.value.to_single(), c.single) << c.single;
    EXPECT_EQ(c.value.to_double(), c.double_value) << c.double_value;
  }
  EXPECT_EQ(X::from_single(0x1p-149f).bits(), (ExtendedBits{kLeading, 0x3FFF - 149}));

  // Halfway between FLT_MAX = (2 - 2^-23) 2^127 and 2^128. The even neighbour is 2^128, which a
  // single cannot hold, so the tie itself overflows while one unit less in the significand still
  // gives FLT_MAX.
  const X single_bound = bits(0x3FFF + 127, ~std::uint64_t{0} << 39);  // (2 - 2^-24) 2^127
  EXPECT_EQ(bits(0x3FFF + 127, (~std::uint64_t{0} << 39) - 1).to_single(), FLT_MAX);
  EXPECT_THAT([&] { return single_bound.to_single(); },
              testing::ThrowsMessage<Failure>("Floating point overflow"));
  EXPECT_THAT([&] { return (-single_bound).to_single(); },
              testing::ThrowsMessage<Failure>("Floating point overflow"));
  EXPECT_THAT([&] { return kLargest.to_double(); },
              testing::ThrowsMessage<Failure>("Floating point overflow"));
}

TEST(SoftExtended, ComparesByValue) {
  const std::vector<X> ascending = {
      -kLargest,           integer(-2), -kSmallestNormal,   -bits(0, kLeading - 1),
      -kSmallestSubnormal, X(),         kSmallestSubnormal, bits(0, kLeading - 1),
      kSmallestNormal,     kHalf,       integer(1),         kLargest};
  // Each pair is tried in both orders and each value against itself, so the reversed order of
  // magnitudes among negatives and the step between subnormal and normal are covered.
  for (std::size_t i = 0; i < ascending.size(); ++i) {
    for (std::size_t j = 0; j < ascending.size(); ++j) {
      EXPECT_EQ(ascending[i] < ascending[j], i < j) << i << " " << j;
      EXPECT_EQ(ascending[i] == ascending[j], i == j) << i << " " << j;
    }
  }
  EXPECT_TRUE(-X() == X());
  EXPECT_FALSE(-X() < X());
}

}  // namespace
}  // namespace trazel
