#include "figure/axes/tick_label_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace trazel {
namespace {

TEST(TickLabelValue, ReadsTheNumbersPlottingProgramsWrite) {
  const struct {
    std::string text;
    std::optional<double> value;
  } cases[] = {
      {"0", 0},
      {"-2", -2},
      {"0.5", 0.5},
      {"+3", 3},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2.5e+1", 25},
      {"10^3", 1000},
      {"10^-1", 0.1},
      {"2x10^3", 2000},
      {"-10^2", -100},
      {" 7 ", 7},
      {"\xE2\x88\x92"
       "0.25",
       -0.25},  // the Unicode minus
      {"10^\xE2\x88\x92"
       "2",
       0.01},  // a raised one
      {"\xE2\x80\x93"
       "4",
       -4},  // an en dash
      {"", std::nullopt},
      {"-", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"10^", std::nullopt},
      {"10^1.5", std::nullopt},
      {"3^2", std::nullopt},
      {"e3", std::nullopt},
      {"1e", std::nullopt},
      {"x10^2", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = tick_label_value(c.text);
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      EXPECT_DOUBLE_EQ(*value, *c.value);
    }
  }
}

TEST(TickLabelText, JoinsTheRaisedPartWithACaretAndNormalisesMinus) {
  EXPECT_EQ(tick_label_text("10", "3"), "10^3");
  EXPECT_EQ(tick_label_text("\xE2\x88\x92"
                            "2",
                            ""),
            "-2");
  EXPECT_EQ(tick_label_text("1 0\n",
                            "\xE2\x88\x92"
                            "1"),
            "10^-1");
}

}  // namespace
}  // namespace trazel
