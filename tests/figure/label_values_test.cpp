/*
 * Feeds whole axes of label texts to label_values and checks the number, or the lack of one, given
 * for each label. Labels are judged together: the same text may be a number on one axis and
 * nothing on another, so each case holds a complete axis. The tables go through expect_values,
 * grouped by what has to be settled: separators, thousands groups, lost points, units and powers
 * of ten. The last test turns to reads_as_number, which sees one text without its axis.
 */
#include "figure/axes/label_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace trazel {
namespace {

using Values = std::vector<std::optional<double>>;
constexpr std::nullopt_t kNone = std::nullopt;

// One axis: values[i] is what texts[i] should read as, so both lists need the same length and
// order.
struct AxisCase {
  const char* what;
  std::vector<std::string> texts;
  Values values;
};

// A failed ASSERT returns from this helper alone, so the caller's loop still goes on to the
// remaining axes.
void expect_values(const AxisCase& c) {
  SCOPED_TRACE(c.what);
  const Values values = label_values(c.texts);
  // Must come before the loop, which indexes both lists by the same i.
  ASSERT_EQ(values.size(), c.values.size());
  for (std::size_t i = 0; i < values.size(); ++i) {
    SCOPED_TRACE(c.texts[i]);
    ASSERT_EQ(values[i].has_value(), c.values[i].has_value());
    if (values[i]) {
      // Allows a few units in the last place, since values such as 10^2.5 are not exact in binary.
      EXPECT_DOUBLE_EQ(*values[i], *c.values[i]);
    }
  }
}

// The convention that more labels fit wins, and a label against it is dropped, not reread: three
// points outvote the comma in "1,5". A tie of one against one leaves both empty. Where the signs
// were lost, 0.4 to 0.0 and back to 0.4, only the 0 survives, being the same with either sign.
TEST(LabelValues, TakesTheSeparatorsThatTheAxissLabelsFit) {
  const AxisCase cases[] = {
      {"decimal points", {"0.5", "1.0", "1.5", "2.0"}, {0.5, 1, 1.5, 2}},
      {"decimal commas", {"0,5", "1,0", "1,5"}, {0.5, 1, 1.5}},
      {"comma groups", {"1,000,000", "800,000", "600,000"}, {1e6, 8e5, 6e5}},
      {"point groups and a decimal comma", {"1.000,5", "2.000,5"}, {1000.5, 2000.5}},
      {"space groups", {"1 000,5", "2 000,5"}, {1000.5, 2000.5}},
      {"decimals after a lone 0", {"0.000", "0.500", "1.000"}, {0, 0.5, 1}},
      {"the axis's convention over one misread label",
       {"0.5", "1.0", "1,5", "2.0"},
       {0.5, 1, kNone, 2}},
      {"as many labels fitting either alone", {"0.5", "1,5"}, {kNone, kNone}},
      {"no separators", {"2005", "2010", "2015"}, {2005, 2010, 2015}},
      {"labels not read take no part", {"", "0.5", "1.0"}, {kNone, 0.5, 1}},
      {"a date", {"2005-03", "2005-06"}, {kNone, kNone}},
      {"minus signs lost", {"0.4", "0.2", "0.0", "0.2", "0.4"}, {kNone, kNone, 0, kNone, kNone}},
  };
  for (const AxisCase& c : cases) expect_values(c);
}

// "1,000", "1,500", "2,000" could be 1, 1.5 and 2, but one decimal would then have been enough, so
// they are thousands. "1,125", "1,250", "1,375" would need all three decimals, so both readings
// stay open and no value is given.
TEST(LabelValues, ReadsGroupsWhereAProgramMarkingDecimalsWouldHaveWrittenFewer) {
  const AxisCase cases[] = {
      {"every last decimal a 0", {"1,000", "1,500", "2,000"}, {1000, 1500, 2000}},
      {"with points", {"10.000", "20.000", "30.000"}, {1e4, 2e4, 3e4}},
      {"some label without decimals", {"0", "500", "1,000", "1,500"}, {0, 500, 1000, 1500}},
      {"a log axis", {"1", "10", "100", "1,000", "10,000"}, {1, 10, 100, 1e3, 1e4}},
      {"three decimals needed", {"1,125", "1,250", "1,375"}, {kNone, kNone, kNone}},
      {"both marks, each fitting both", {"1,000", "2.000"}, {kNone, kNone}},
      {"gnuplot's fewest decimals", {"1", "1.125", "1.25", "1.375"}, {1, 1.125, 1.25, 1.375}},
  };
  for (const AxisCase& c : cases) expect_values(c);
}

// Among labels of one decimal, "25" may be a 2.5 whose point was missed; it is left empty, not
// repaired. Plain whole numbers are kept where the axis explains them, as in 0, 0.5, 1. A leading
// 0, as in "05", betrays a lost point, and then "15" is doubted too while "1" and "2" stay.
TEST(LabelValues, DropsAPlainNumberThatMayHaveLostItsPoint) {
  const AxisCase cases[] = {
      {"points lost among labels of one decimal",
       {"0.0", "25", "5.0", "75", "10.0"},
       {0, kNone, 5, kNone, 10}},
      {"negative, lost point", {"-5.0", "-25", "0.0", "2.5"}, {-5, kNone, 0, 2.5}},
      {"whole numbers written plain", {"0", "0.5", "1", "1.5", "2"}, {0, 0.5, 1, 1.5, 2}},
      {"a log axis's decimals vary", {"0.01", "0.1", "1", "10"}, {0.01, 0.1, 1, 10}},
      {"one label with decimals", {"0.1", "1", "10", "100"}, {0.1, 1, 10, 100}},
      {"decimal commas", {"0,0", "25", "5,0", "7,5"}, {0, kNone, 5, 7.5}},
      {"every point lost, a leading 0 shows it",
       {"00", "25", "50", "75", "100"},
       {kNone, kNone, kNone, kNone, kNone}},
      {"a lost point before a single digit", {"05", "1", "15", "2"}, {kNone, 1, kNone, 2}},
      {"a lone 0 and numbers after a 0 point", {"0", "0.05", "0.10"}, {0, 0.05, 0.1}},
  };
  for (const AxisCase& c : cases) expect_values(c);
}

// Values come out in the base unit, so "500 ms" beside "1 s" gives 0.5. An m counts as milli
// beside a bare 0, but on every label it could as well be metres, and nothing is given. A prefix
// must also suit its neighbours: "1M" after 4 and 8 is dropped, yet kept after "500k".
TEST(LabelValues, KeepsTheUnitMostLabelsCarry) {
  const AxisCase cases[] = {
      {"percent", {"0%", "20%", "40%"}, {0, 20, 40}},
      {"a label without the sign", {"20%", "40", "60%"}, {20, kNone, 60}},
      {"as many with as without", {"20%", "40"}, {kNone, kNone}},
      {"a digit misread as a unit", {"0", "5", "1s", "15"}, {0, 5, kNone, 15}},
      {"seconds", {"0 s", "5 s", "10 s"}, {0, 5, 10}},
      {"dollars", {"$0", "$50", "$100"}, {0, 50, 100}},
      {"euros after", {"0 \xE2\x82\xAC", "5 \xE2\x82\xAC"}, {0, 5}},
      {"prefixes vary, the unit stays", {"500 ms", "1 s", "1.5 s"}, {0.5, 1, 1.5}},
      {"SI prefixes alone", {"0", "200k", "400k", "1.0M"}, {0, 2e5, 4e5, 1e6}},
      {"milli among others", {"0", "200m", "400m", "600m"}, {0, 0.2, 0.4, 0.6}},
      {"an m on every label: metre or milli", {"200m", "400m"}, {kNone, kNone}},
      {"a prefix two steps from the others", {"0", "4", "8", "1M"}, {0, 4, 8, kNone}},
      {"a prefix next to the others", {"0", "500k", "1M", "1.5M"}, {0, 5e5, 1e6, 1.5e6}},
  };
  for (const AxisCase& c : cases) expect_values(c);
}

// Exponents may be fractional or negative: "10^2.5" is about 316.23 and "10^-1" is 0.1.
TEST(LabelValues, ReadsPowersOfTen) {
  const AxisCase cases[] = {
      {"lattice", {"10^2.0", "10^2.5", "10^3.0"}, {100, 316.22776601683796, 1000}},
      {"Grace", {"0", "5e+04", "1e+05", "1.5e+05"}, {0, 5e4, 1e5, 1.5e5}},
      {"R's log axis", {"1e-01", "1e+00", "1e+01"}, {0.1, 1, 10}},
      {"raised", {"10^-1", "10^0", "10^1"}, {0.1, 1, 10}},
  };
  for (const AxisCase& c : cases) expect_values(c);
}

// Only the form of the text counts here: "1,125" passes, though an axis of such labels yields no
// values above. "1,00,000" fails on its group of two digits, and "%" has no digit at all.
TEST(ReadsAsNumber, TakesANumberWrittenEitherWay) {
  EXPECT_TRUE(reads_as_number("1,125"));
  EXPECT_TRUE(reads_as_number("0,5"));
  EXPECT_TRUE(reads_as_number("0.5"));
  EXPECT_TRUE(reads_as_number("20%"));
  EXPECT_TRUE(reads_as_number("10m"));
  EXPECT_FALSE(reads_as_number("1,00,000"));
  EXPECT_FALSE(reads_as_number("A0%"));
  EXPECT_FALSE(reads_as_number("%"));
}

}  // namespace
}  // namespace trazel
