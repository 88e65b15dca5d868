/*
 * Checks the reading of a tolerance typed as a percentage, with either decimal separator, and the
 * message shown for each kind of refusal.
 */
#include "engine/tolerance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/failure.h"

namespace trazel {
namespace {

// Both ends of the range are allowed, as are spaces around the number.
TEST(ReadTolerance, TakesPercentagesFromZeroToHundred) {
  struct Case {
    const char* text;
    char separator;
    double percent;
  };
  const Case cases[] = {
      {"5", '.', 5.0},     {"0", '.', 0.0},     {"100", '.', 100.0},
      {" 2,5 ", ',', 2.5}, {"1e2", '.', 100.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(read_tolerance(c.text, c.separator), c.percent) << c.text;
  }
}

TEST(ReadTolerance, RefusesTextsOutsideTheRangeOrNotNumbers) {
  struct Case {
    const char* text;
    const char* message;
  };
  // 1e400 is too large for a double, yet it is refused as out of range, not as a malformed number;
  // malformed texts are quoted in the message.
  const Case cases[] = {
      {"-1", "La tolerancia debe estar entre 0 y 100"},
      {"100.001", "La tolerancia debe estar entre 0 y 100"},
      {"1e400", "La tolerancia debe estar entre 0 y 100"},
      {"5%", "'5%' is not a valid floating point value"},
      {"", "'' is not a valid floating point value"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT([&] { read_tolerance(c.text, '.'); }, testing::ThrowsMessage<Failure>(c.message))
        << c.text;
  }
}

}  // namespace
}  // namespace trazel
