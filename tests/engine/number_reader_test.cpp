#include "engine/number_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/failure.h"

namespace trazel {
namespace {

struct ValidCase {
  std::string text;
  char separator;
  long double value;
  long double relative_tolerance = 0;  // 0: the value is exact
};

TEST(ReadNumber, ReadsValidTexts) {
  const std::string many_zeros(4000, '0');
  const std::vector<ValidCase> cases = {
      {"0", '.', 0},
      {"11", '.', 11},
      {"   5", '.', 5},
      {"5   ", '.', 5},
      {"  -2.5  ", '.', -2.5L},
      {"+5", '.', 5},
      {"-5", '.', -5},
      {"2.5", '.', 2.5L},
      {"2,5", ',', 2.5L},
      {".5", '.', 0.5L},
      {"5.", '.', 5},
      {".", '.', 0},
      {",", ',', 0},
      {"0.0625", '.', 0.0625L},
      {"000000000000000000000000001", '.', 1},
      {"1e3", '.', 1000},
      {"1E+3", '.', 1000},
      {"25e-2", '.', 0.25L},
      {"2,5E1", ',', 25},
      {"1E", '.', 1},
      {"1e-", '.', 1},
      {"1e+  ", '.', 1},
      {".e7", '.', 0},
      {"1e39", '.', 1e39L, 1e-18L},
      {"1E500", '.', 1e500L, 1e-18L},
      {"1E4932", '.', 1e4932L, 1e-18L},
      {"11e4931", '.', 1.1e4932L, 1e-18L},
      {"1e-4999", '.', 0},
      {"1" + many_zeros + "E-4000", '.', 1, 1e-15L},
      {"0." + many_zeros + many_zeros + "1", '.', 0},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE("text '" + c.text + "' with separator " + c.separator);
    long double value = -1;
    ASSERT_NO_THROW(value = read_number(c.text, c.separator));
    if (c.relative_tolerance == 0) {
      EXPECT_EQ(value, c.value);
    } else {
      EXPECT_NEAR(value / c.value, 1.0L, c.relative_tolerance);
    }
  }
}

TEST(ReadNumber, KeepsTheSignOfZero) {
  EXPECT_TRUE(std::signbit(read_number("-.", '.')));
  EXPECT_TRUE(std::signbit(read_number("-0", '.')));
  EXPECT_FALSE(std::signbit(read_number("0", '.')));
}

struct InvalidCase {
  std::string text;
  char separator;
};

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
      EXPECT_EQ(failure.what(), "'" + c.text + "' is not a valid floating point value");
    }
  }
}

}  // namespace
}  // namespace trazel
