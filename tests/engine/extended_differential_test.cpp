// The software extended form against the x86 processor's own, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "engine/mapping.h"
#include "engine/number_reader.h"
#include "engine/soft_extended.h"
#include "engine/x87_extended.h"
#include "fuzz/checks/extended_forms.h"
#include "tests/engine/frame_state.h"

namespace trazel {
namespace {

using fuzz::first_difference;

// The extended format stores the significand's integer bit explicitly. It is the top bit of the
// 64, and normal values have it set.
constexpr std::uint64_t kLeading = std::uint64_t{1} << 63;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

// Takes the sign and exponent first, the reverse of the member order in ExtendedBits. The top bit
// of sign_exponent is the sign and the other 15 are the exponent with a bias of 0x3FFF, so
// bits(0x3FFF, kLeading) is 1.0.
ExtendedBits bits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return ExtendedBits{significand, sign_exponent};
}

struct OperandPair {
  const char* what;
  ExtendedBits a;
  ExtendedBits b;
};

TEST(ExtendedForms, AgreeOnTheHardCases) {
  const ExtendedBits one = bits(0x3FFF, kLeading);
  const ExtendedBits half = bits(0x3FFE, kLeading);
  const ExtendedBits largest = bits(0x7FFE, kOnes);
  const ExtendedBits smallest_normal = bits(0x0001, kLeading);
  // Exponent 0 with the leading bit clear makes a subnormal; adding one unit gives the smallest
  // normal value, a step that the "subnormals" case takes.
  const ExtendedBits largest_subnormal = bits(0x0000, kLeading - 1);
  const ExtendedBits smallest_subnormal = bits(0x0000, 1);
  const ExtendedBits zero = bits(0x0000, 0);
  const ExtendedBits negative_zero = bits(0x8000, 0);
  // 0x403E - 0x3FFF = 63, so this is 2^63 and its last significand bit is worth exactly 1. Adding
  // a half is therefore a tie.
  const ExtendedBits two_63 = bits(0x403E, kLeading);
  // Keeps 25 leading ones, one more than a single holds, which puts the value halfway between the
  // largest single and 2^128. The double bound does the same with 54 ones against 53.
  const ExtendedBits single_bound = bits(0x3FFF + 127, kOnes << 39);
  const ExtendedBits double_bound = bits(0x3FFF + 1023, kOnes << 10);
  // Each pair sits where rounding changes its answer. 2^63 + 1/2 goes down to the even 2^63, while
  // 2^63 + 1 + 1/2 goes up to 2^63 + 2. For the largest value, exponent 0x7FFE - 64 is half of its
  // last place, where the sum starts to overflow.
  const std::vector<OperandPair> cases = {
      {"ones", one, one},
      {"a tie down to even", two_63, half},
      {"a tie up to even", bits(0x403E, kLeading | 1), half},
      {"just above a tie", two_63, bits(0x3FFE, kLeading | 1)},
      {"a carry into the next power", bits(0x403E, kOnes), one},
      {"cancellation", bits(0x3FFF, kLeading | 5), bits(0x3FFF, kLeading | 4)},
      {"cancellation across one place", bits(0x3FFF, kLeading), bits(0x3FFE, kOnes)},
      {"a far smaller operand", two_63, smallest_subnormal},
      {"the largest value", largest, largest},
      {"the largest and a half place", largest, bits(0x7FFE - 64, kLeading)},
      {"the largest and just under a half place", largest, bits(0x7FFE - 65, kOnes)},
      {"the largest and its negative", largest, bits(0xFFFE, kOnes)},
      {"the largest by a half", largest, half},
      {"the smallest normal", smallest_normal, smallest_normal},
      {"the smallest normal by a half", smallest_normal, bits(0x3FFE, kLeading | 1)},
      {"subnormals", largest_subnormal, smallest_subnormal},
      {"a subnormal tie", bits(0x0000, 3), bits(0x4000, kLeading)},
      {"underflow to zero", smallest_subnormal, bits(0x4000, kLeading)},
      {"underflow of a product", smallest_normal, bits(0x3FFF - 100, kOnes)},
      {"zero by zero", zero, zero},
      {"zero and negative zero", zero, negative_zero},
      {"negative zeros", negative_zero, negative_zero},
      {"by zero", one, negative_zero},
      {"a value over a subnormal", largest, smallest_subnormal},
      {"at the single bound", single_bound, one},
      {"just below the single bound", bits(0x3FFF + 127, (kOnes << 39) - 1), one},
      {"a single subnormal tie", bits(0x3FFF - 150, kLeading), one},
      {"at the double bound", double_bound, one},
      {"a double subnormal tie", bits(0x3FFF - 1075, kLeading | 1), one},
      {"integers", bits(0x403E, 0xFFFFFFFFFFFFFFFFu), bits(0x4016, 0xC000000000000000u)},
  };
  for (const OperandPair& c : cases) {
    // Both orders are tried because subtraction and division give different results when their
    // operands are swapped.
    for (const auto& [a, b] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}}) {
      EXPECT_EQ(first_difference(a, b), "") << c.what;
    }
  }
}

// A quarter of a million pairs, each through every operation; fuzz_extended tries millions.
TEST(ExtendedForms, AgreeOnRandomOperands) {
  fuzz::OperandSource source(19);
  ExtendedBits a;
  ExtendedBits b;
  int differences = 0;
  // Stops after ten differences, so a general fault does not flood the log with a report for each
  // pair.
  for (int i = 0; i < 250'000 && differences < 10; ++i) {
    source.next_pair(a, b);
    const std::string difference = first_difference(a, b);
    if (!difference.empty()) {
      ADD_FAILURE() << difference;
      ++differences;
    }
  }
}

// Turns a reading into text, either its bits or the failure's message, so that one comparison
// covers both outcomes. The two forms must also fail alike: a number from one and a message from
// the other counts as a difference.
template <class Real>
std::string reading_of(const std::string& text) {
  try {
    return fuzz::bits_text(read_number_as<Real>(text, '.').bits());
  } catch (const Failure& failure) {
    return failure.what();
  }
}

TEST(ExtendedForms, ReadTheSameNumbers) {
  // Above 2^64 neighbouring values are 2 apart, so 2^64 + 1 ties down to 2^64 and 2^64 + 3 ties up
  // to 2^64 + 4. Of the two rows of nines, 4932 digits stay below 1e4932 and fit, while 4933
  // exceed the largest extended value. The long runs of zeros pair many digits with a small or an
  // opposing exponent.
  const std::vector<std::string> texts = {
      "0", "-0", "11", "5", "0.1", "2.35", "1e39", "-1e39", "3.40282356e38", "3.40282357e38",
      // Ties and near-ties of the 64-bit significand: 2^64 + 1, 2^64 + 3, 2^65 + 2.
      "18446744073709551617", "18446744073709551619", "36893488147419103234",
      "123456789012345678901234567890",
      // The exponent cap, and the edges of the extended range.
      "1e499", "1e500", "1E5000", "1e4932", "11e4931", "12e4931", "1.18973149535723176502e4932",
      "1.18973149535723176503e4932", "3.36210314311209350626e-4932", "1e-4940", "1e-4951",
      "1e-4952", "1e-4999", std::string(4933, '9'), std::string(4932, '9'),
      "0." + std::string(4000, '0') + "1", "1" + std::string(4000, '0') + "E-4000",
      "1" + std::string(600, '0') + "e-499"};
  for (const std::string& text : texts) {
    // The label is cut to 40 characters because some texts run to thousands of digits.
    EXPECT_EQ(reading_of<SoftExtended>(text), reading_of<X87Extended>(text)) << text.substr(0, 40);
  }
}

// Writes the bit patterns in hex, so zeros of opposite sign count as different, which a comparison
// of the floats would miss.
std::string mapped_text(const MappedPoint& mapped) {
  char text[32];
  std::snprintf(text, sizeof text, "%08X %08X", std::bit_cast<std::uint32_t>(mapped.x),
                std::bit_cast<std::uint32_t>(mapped.y));
  return text;
}

// As in reading_of(), a Failure becomes its message, so points that cannot be mapped are compared
// too.
template <class Real>
std::string mapping_of(PixelPoint point, const DigitizingState& state, const NumberTexts& texts) {
  try {
    return mapped_text(map_point_as<Real>(point, state, texts, '.'));
  } catch (const Failure& failure) {
    return failure.what();
  }
}

// Every column and many rows of the worked example's frame and of others, with texts that
// give ordinary values, overflow, values too small for a single and failures.
TEST(ExtendedForms, MapTheSamePoints) {
  // The third frame has both references in column 50, which leaves no horizontal span to divide
  // by. The last has one row strictly between its references, row 8.
  const std::vector<DigitizingState> frames = {frame({0, 40}, {124, 340}),
                                               frame({100, 0}, {50, 100}),
                                               frame({50, 40}, {50, 340}), frame({3, 7}, {250, 9})};
  // 1e39 is above the largest single and 1e-60 below the smallest, yet both fit the extended form,
  // so they test the final narrowing. The texts near 1e4932 and 1e-4940 push the extended
  // arithmetic itself to its limits.
  const std::vector<NumberTexts> texts = {{"0", "11", "0", "5"},
                                          {"-3", "10", "4", "-2"},
                                          {"0", "1e39", "0", "5"},
                                          {"3.40282356e38", "0", "0", "-3.40282356e38"},
                                          {"1e-40", "0", "1e-60", "0"},
                                          {"0.1", "0.7", "1e-45", "3e-39"},
                                          {"1e4932", "1e4932", "0", "5"},
                                          {"0", "1e4932", "-1e4932", "1e4932"},
                                          {"123.456", "-0.001", "1e-4940", "7e-4940"}};
  for (const DigitizingState& state : frames) {
    for (const NumberTexts& values : texts) {
      for (int x = 0; x < 260; ++x) {
        // Visits rows strictly between the references. For rows 40 and 340 that is 41, 54 and so
        // on to 327, 23 rows for each of the 260 columns.
        for (int y = state.ref_y[kUpperRef] + 1; y < state.ref_y[kLowerRef]; y += 13) {
          const PixelPoint point{x, y};
          // An assertion, so the test ends at the first differing point instead of reporting
          // thousands.
          ASSERT_EQ(mapping_of<SoftExtended>(point, state, values),
                    mapping_of<X87Extended>(point, state, values))
              << "point (" << x << ", " << y << "), X0 " << values.x0 << ", dX " << values.dx
              << ", Y0 " << values.y0 << ", dY " << values.dy;
        }
      }
    }
  }
}

}  // namespace
}  // namespace trazel
