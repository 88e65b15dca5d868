/*
 * Checks which texts read_number takes as numbers, what value each gives and what the failure says
 * for the rest. Expected values are built from an integer and a power of ten in the same extended
 * arithmetic, and compared exactly where that is exact enough, otherwise by relative error. Two
 * tests look closer, at the exact bits of short decimals and at the sign of zero.
 */
#include "engine/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/failure.h"

namespace trazel {
namespace {

// integer x 10^power, the power applied by repeated multiplication: exact for small powers,
// within a few last places for large ones.
Extended decimal(std::int64_t integer, int power) {
  Extended value = Extended::from_integer(integer);
  Extended scale = Extended::from_integer(1);
  for (int i = 0; i < std::abs(power); ++i) scale = scale * Extended::from_integer(10);
  // A negative power divides by the scale instead of multiplying by tenths: 0.1 has no exact
  // binary form, whereas 10^27 still fits the 64-bit significand, so the result is rounded only
  // once.
  return power < 0 ? value / scale : value * scale;
}

struct ValidCase {
  std::string text;
  char separator;
  std::int64_t integer;
  int power;
  double relative_tolerance = 0;  // 0: the value is exact
};

// Some accepted texts are surprising: a lone separator is zero, and an exponent mark without
// digits counts as exponent 0. Results too small for the range, such as 1e-4999, become zero
// without a failure.
TEST(ReadNumber, ReadsValidTexts) {
  const std::string many_zeros(4000, '0');
  const std::vector<ValidCase> cases = {
      {"0", '.', 0, 0},
      {"11", '.', 11, 0},
      {"   5", '.', 5, 0},
      {"5   ", '.', 5, 0},
      {"  -2.5  ", '.', -25, -1},
      {"+5", '.', 5, 0},
      {"-5", '.', -5, 0},
      {"2.5", '.', 25, -1},
      {"2,5", ',', 25, -1},
      {".5", '.', 5, -1},
      {"5.", '.', 5, 0},
      {".", '.', 0, 0},
      {",", ',', 0, 0},
      {"0.0625", '.', 625, -4},
      {"0.1", '.', 1, -1},
      {"123456789.123456789", '.', 123456789123456789, -9},
      {"000000000000000000000000001", '.', 1, 0},
      {"1e3", '.', 1000, 0},
      {"1E+3", '.', 1000, 0},
      {"25e-2", '.', 25, -2},
      {"2,5E1", ',', 25, 0},
      {"1E", '.', 1, 0},
      {"1e-", '.', 1, 0},
      {"1e+  ", '.', 1, 0},
      {".e7", '.', 0, 0},
      {"1e27", '.', 1, 27},
      {"1e39", '.', 1, 39, 1e-18},
      {"1E500", '.', 1, 500, 1e-17},
      {"1E4932", '.', 1, 4932, 1e-15},
      {"11e4931", '.', 11, 4931, 1e-15},
      {"1e-4999", '.', 0, 0},
      {"1" + many_zeros + "E-4000", '.', 1, 0, 1e-15},
      {"0." + many_zeros + many_zeros + "1", '.', 0, 0},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE("text '" + c.text.substr(0, 30) + "' with separator " + c.separator);
    Extended value;
    ASSERT_NO_THROW(value = read_number(c.text, c.separator));
    const Extended expected = decimal(c.integer, c.power);
    if (c.relative_tolerance == 0) {
      EXPECT_EQ(value, expected);
    } else {
      // The quotient is compared because 1E4932 itself does not fit a double. The 1 is taken off
      // before the conversion, since near 1 a double cannot show differences as small as 1e-17.
      EXPECT_NEAR((value / expected - Extended::from_integer(1)).to_double(), 0,
                  c.relative_tolerance);
    }
  }
}

// Digits and powers of ten up to 10^27 are exact, so such a text is rounded once.
TEST(ReadNumber, RoundsShortDecimalsCorrectly) {
  // 0.1 is 1.6 * 2^-4, so the exponent field is 0x3FFF - 4 = 0x3FFB, and the final D is the
  // repeating C rounded up. In the second value the top bit of 0xBFA5 is the sign.
  EXPECT_EQ(read_number("0.1", '.').bits(), (ExtendedBits{0xCCCCCCCCCCCCCCCDu, 0x3FFB}));
  EXPECT_EQ(read_number("-1e-27", '.').bits(), (ExtendedBits{0x9E74D1B791E07E48u, 0xBFA5}));
}

TEST(ReadNumber, KeepsTheSignOfZero) {
  EXPECT_TRUE(read_number("-.", '.').is_negative());
  EXPECT_TRUE(read_number("-0", '.').is_negative());
  EXPECT_FALSE(read_number("0", '.').is_negative());
}

struct InvalidCase {
  std::string text;
  char separator;
};

// Blanks are allowed only around the number, tabs nowhere, and there are no thousands separators.
// For 1e5000 the exponent stops at 500 and leaves a 0 over, while 4999 is read in full because 499
// is still below the limit.
TEST(ReadNumber, RejectsInvalidTextsQuotingThemWhole) {
  const std::vector<InvalidCase> cases = {
      {"", '.'},
      {"   ", '.'},
      {"+", '.'},
      {"-", '.'},
      {" - ", '.'},
      {"+-5", '.'},
      {"--5", '.'},
      {"\t5", '.'},
      {"5\t", '.'},
      {"1 5", '.'},
      {"2,5", '.'},
      {"2.5", ','},
      {"1,000.5", '.'},
      {"1.000,5", ','},
      {"1.5.2", '.'},
      {"0x10", '.'},
      {"e5", '.'},
      {"E", '.'},
      {"1e5x", '.'},
      {"1 e5", '.'},
      {"1e 5", '.'},
      {"1e+-5", '.'},
      {"1e2.5", '.'},
      {"inf", '.'},
      {"nan", '.'},
      // The exponent takes no digit once it has reached 500, so the last one is left over.
      {"1e5000", '.'},
      {"1e-5000", '.'},
      // Beyond the extended range, about 1.19e4932.
      {"1e4933", '.'},
      {"12e4931", '.'},
      {"-1E4999", '.'},
      {std::string(4933, '9'), '.'},
  };
  for (const InvalidCase& c : cases) {
    SCOPED_TRACE("text '" + c.text.substr(0, 20) + "' with separator " + c.separator);
    try {
      read_number(c.text, c.separator);
      ADD_FAILURE() << "read as a number";
    } catch (const Failure& failure) {
      // The quote holds the text as given, with its blanks and at full length; only the trace
      // label above is shortened.
      EXPECT_EQ(failure.what(), "'" + c.text + "' is not a valid floating point value");
    }
  }
}

}  // namespace
}  // namespace trazel
