/*
 * Pins down how values become text: single values through format_value, pairs through point_line
 * and whole lists through PointList. Each row of the value table is checked with both decimal
 * separators, the comma text being derived from the point text. The other tests cover the refusal
 * of values that are not finite and the line endings of a list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "engine/point_list.h"

namespace trazel {
namespace {

struct FormatCase {
  float value;
  std::string text;  // with a point as the separator
};

std::string with_comma(std::string text) {
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}

// The table fixes several rules at once. Seven significant digits are kept, so 12345.678 becomes
// 12345.68 and is then padded to three decimals. Halves round away from zero, as 0.0625 and
// -0.0625 show. From 1E7 on the text takes an exponent without trailing zeros, and a value that
// rounds to zero loses its minus sign.
TEST(FormatValue, WritesTheValueTextWithEitherSeparator) {
  const std::vector<FormatCase> cases = {
      {0.0f, "0.000"},
      {-0.0f, "0.000"},
      {9.31451607f, "9.315"},
      {2.34999990f, "2.350"},
      {0.0625f, "0.063"},
      {-0.0625f, "-0.063"},
      {-0.00039999999f, "0.000"},
      {0.000500000024f, "0.001"},
      {0.0005f, "0.001"},
      {0.00049f, "0.000"},
      {1234.5f, "1234.500"},
      {12345.677734375f, "12345.680"},
      {12345.678f, "12345.680"},
      {123456.78125f, "123456.800"},
      {9999999.0f, "9999999.000"},
      {10000000.0f, "1E7"},
      {12345678.0f, "1.234568E7"},
      {-2.5e10f, "-2.5E10"},
      {FLT_MAX, "3.402823E38"},
      {-FLT_MAX, "-3.402823E38"},
      // Carries through every kept digit.
      {0.9999f, "1.000"},
      {-99.9996f, "-100.000"},
      {123456789.0f, "1.234568E8"},
      {1e20f, "1E20"},
      {0.5f, "0.500"},
      {-7.0f, "-7.000"},
      {100.0f, "100.000"},
      {std::numeric_limits<float>::denorm_min(), "0.000"},
      {-std::numeric_limits<float>::denorm_min(), "0.000"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(format_value(c.value, '.'), c.text);
    EXPECT_EQ(format_value(c.value, ','), with_comma(c.text));
  }
}

TEST(FormatValue, RefusesValuesThatAreNoNumbers) {
  EXPECT_THROW(format_value(std::numeric_limits<float>::infinity(), '.'), Failure);
  EXPECT_THROW(format_value(std::numeric_limits<float>::quiet_NaN(), '.'), Failure);
}

TEST(PointLine, JoinsBothTextsWithATab) {
  EXPECT_EQ(point_line(9.3145161f, 2.3499999f, '.'), "9.315\t2.350");
  EXPECT_EQ(point_line(-0.0625f, 12345678.0f, ','), "-0,063\t1,234568E7");
}

// The last line ends with CR LF as well, while an empty list gives no text at all.
TEST(PointList, TextEndsEveryLineWithCrLf) {
  PointList list;
  EXPECT_EQ(list.text(), "");
  list.append("1.000\t2.000");
  list.append("3.000\t4.000");
  EXPECT_EQ(list.lines(), (std::vector<std::string>{"1.000\t2.000", "3.000\t4.000"}));
  EXPECT_EQ(list.text(), "1.000\t2.000\r\n3.000\t4.000\r\n");
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.text(), "");
}

}  // namespace
}  // namespace trazel
