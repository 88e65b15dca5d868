/*
 * Checks how a tick label's text becomes a number, or no value when it is not clearly one, and how
 * a label's main and raised parts are joined into one text. The joined form, such as 10^3, is
 * among those the number table reads.
 */
#include "figure/axes/tick_label_value.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace trazel {
namespace {

TEST(TickLabelValue, ReadsTheNumbersPlottingProgramsWrite) {
  // Some literals are split after a byte escape because a hex escape takes in every hex digit that
  // follows it. A comma or point groups digits only in threes: 1,000 is 1000, but 1,0000 is 1, and
  // 1,00,000 fits neither reading. A percent sign does not scale the number, while a prefix does:
  // 20% is 20, 10 ms is 0.01.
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
       -4},                // an en dash
      {"1e+01", 10},       // R's on a log axis
      {"1.5e+05", 1.5e5},  // Grace's
      {"2005", 2005},
      {"1,000", 1000},
      {"800,000", 8e5},
      {"1,000,000", 1e6},
      {"1.000.000", 1e6},
      {"0,25", 0.25},
      {"1 000", 1000},
      {"1\xE2\x80\xAF"
       "000",
       1000},  // a narrow no-break space
      {"20%", 20},
      {"$5", 5},
      {"-$5", -5},
      {"$-5", -5},
      {"5 \xE2\x82\xAC", 5},  // €
      {"\xC2\xA3"
       "3",
       3},  // £
      {"2\xC3\x97"
       "10^3",
       2000},  // the multiplication sign
      {"5k", 5000},
      {"2M", 2e6},
      {"3 kHz", 3000},
      {"10 ms", 0.01},
      {"20\xC2\xB5s", 2e-5},  // µ
      {"20\xCE\xBC", 2e-5},   // the Greek mu
      {"5n", 5e-9},
      {"10 Hz", 10},
      {"2 MW", 2e6},
      {"1e3 Hz", 1000},
      {"$1.5M", 1.5e6},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"abc", std::nullopt},
      {"1.2.3", std::nullopt},
      {"10^", std::nullopt},
      {"10^1.5", 31.622776601683793},  // lattice's labels of a log axis
      {"3^2", std::nullopt},
      {"e3", std::nullopt},
      {"1e", std::nullopt},
      {"x10^2", std::nullopt},
      {"1,5", 1.5},    // ',' marks decimals when it cannot group
      {"0,500", 0.5},  // a group never follows a lone 0
      {"1,0000", 1},
      {"1,00,000", std::nullopt},
      {"0,500.5", std::nullopt},
      {"1.000,5.0", std::nullopt},
      {"2005-03", std::nullopt},  // a date
      {"Mar", std::nullopt},
      {"10m", std::nullopt},  // the metre, or 10 milli
      {"20%%", std::nullopt},
      {"$5%", std::nullopt},
      {"$5 Hz", std::nullopt},
      {"$5 kHz", std::nullopt},
      {"5 kk", std::nullopt},
      {"5 Hzk", std::nullopt},
      {"1e2.5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<double> value = tick_label_value(c.text);
    // This must stop the test on a mismatch, as the comparison below reads the expected value
    // without checking that there is one.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
      // Allows for the last bits lost in scaling and powers, as in 10^1.5.
      EXPECT_DOUBLE_EQ(*value, *c.value);
    }
  }
}

TEST(TickLabelText, JoinsTheRaisedPartWithACaretAndNormalisesMinus) {
  // An empty raised part adds no caret, and blanks and line breaks inside the text are dropped.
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
