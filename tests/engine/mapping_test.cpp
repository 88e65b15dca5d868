/*
 * Checks how a pixel and the four number texts become a pair of values, given the two reference
 * corners. The column is taken as a share of the distance from the upper to the lower reference,
 * the row as a share counted upwards from the lower one; each share is multiplied by its span and
 * added to its offset. Most expectations are exact singles, so a change in the order or precision
 * of the arithmetic can break them. The failure cases also fix the order in which the texts are
 * read and the results checked.
 */
#include "engine/mapping.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "engine/point_list.h"
#include "tests/engine/frame_state.h"

namespace trazel {
namespace {

NumberTexts texts(std::string x0, std::string dx, std::string y0, std::string dy) {
  return NumberTexts{std::move(x0), std::move(dx), std::move(y0), std::move(dy)};
}

// Gives the message of the failure, or a fixed text when the mapping succeeds, so that an expected
// failure that does not come shows up as a plain text mismatch. Only Failure is caught; another
// exception would end the test.
std::string failure_of(PixelPoint point, const DigitizingState& state, const NumberTexts& texts,
                       char separator = '.') {
  try {
    map_point(point, state, texts, separator);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

// 124 columns wide and 300 rows high. With the default texts, column 105 gives 105 / 124 * 11 =
// 9.3145 and row 199 gives (340 - 199) / 300 * 5 = 2.35.
const DigitizingState kExampleFrame = frame({0, 40}, {124, 340});

struct ExampleRow {
  PixelPoint point;
  float r;
  float horizontal;
  float vertical;
  std::string line;
};

TEST(MapPoint, WorkedExample) {
  const std::vector<ExampleRow> rows = {
      {{105, 199}, 0.84677422f, 9.3145161f, 2.3499999f, "9.315\t2.350"},
      {{110, 196}, 0.88709676f, 9.7580643f, 2.4000001f, "9.758\t2.400"},
      {{115, 180}, 0.92741936f, 10.201613f, 2.6666667f, "10.202\t2.667"},
      {{120, 178}, 0.96774191f, 10.645161f, 2.7000000f, "10.645\t2.700"},
  };
  for (const ExampleRow& row : rows) {
    SCOPED_TRACE(row.line);
    // With X0 0 and dX 1 the horizontal value is r itself.
    EXPECT_EQ(map_point(row.point, kExampleFrame, texts("0", "1", "0", "5"), '.').x, row.r);
    const MappedPoint mapped = map_point(row.point, kExampleFrame, NumberTexts{}, '.');
    EXPECT_EQ(mapped.x, row.horizontal);
    EXPECT_EQ(mapped.y, row.vertical);
    EXPECT_EQ(point_line(mapped.x, mapped.y, '.'), row.line);
  }
}

TEST(MapPoint, OffsetsApplyAtTheReferences) {
  const DigitizingState state = frame({20, 10}, {120, 110});
  // The blanks around -3 are accepted, and the negative dY makes values fall towards the top. In
  // this frame of 100 by 100, row 109 is one row up, 4 - 2 * 0.01 = 3.98, and row 11 is 99 rows
  // up, 4 - 2 * 0.99 = 2.02.
  const NumberTexts values = texts("  -3 ", "10", "4", "-2");
  // The upper reference's column gives X0; the rows next to the reference rows give
  // Y0 + dY / height and Y0 + dY * (height - 1) / height.
  EXPECT_EQ(map_point({20, 109}, state, values, '.').x, -3.0f);
  EXPECT_EQ(map_point({20, 109}, state, values, '.').y, 3.98f);
  EXPECT_EQ(map_point({70, 11}, state, values, '.').x, 2.0f);
  EXPECT_EQ(map_point({70, 11}, state, values, '.').y, 2.02f);
}

TEST(MapPoint, LowerReferenceLeftOfTheUpperOneMakesValuesFall) {
  // The width is signed, here 50 - 100 = -50. Column 60 gives (60 - 100) / -50 = 0.8 and so 8;
  // taking the absolute width would turn the values negative.
  const DigitizingState state = frame({100, 0}, {50, 100});
  EXPECT_EQ(map_point({60, 50}, state, texts("0", "10", "0", "1"), '.').x, 8.0f);
  EXPECT_EQ(map_point({80, 50}, state, texts("0", "10", "0", "1"), '.').x, 4.0f);
  EXPECT_EQ(map_point({100, 50}, state, texts("0", "10", "0", "1"), '.').x, 0.0f);
}

TEST(MapPoint, ReadsTextsWithTheGivenSeparator) {
  // Column 62 is half of 124, so the value is 1.5 + 11 / 2 = 7. The separator not in use is
  // refused, not taken as a second way to write decimals.
  EXPECT_EQ(map_point({62, 190}, kExampleFrame, texts("1,5", "11", "0,25", "5"), ',').x, 7.0f);
  EXPECT_EQ(failure_of({62, 190}, kExampleFrame, texts("1.5", "11", "0", "5"), ','),
            "'1.5' is not a valid floating point value");
  EXPECT_EQ(failure_of({62, 190}, kExampleFrame, texts("0", "11", "0", "1,5"), '.'),
            "'1,5' is not a valid floating point value");
}

struct FailureCase {
  std::string what;
  DigitizingState state;
  PixelPoint point;
  NumberTexts texts;
  std::string message;
};

// The order is: the column's share, X0, dX, the horizontal result, Y0, dY, the vertical result.
// Several rows hold more than one bad input, and only the message of the earliest may appear. A
// frame of zero width fails in two ways: 5 / 0 is a division by zero, while 0 / 0 is an invalid
// operation.
TEST(MapPoint, ReportsTheFirstFailureInReadingOrder) {
  const DigitizingState one_column = frame({50, 40}, {50, 340});
  const std::string invalid = " is not a valid floating point value";
  const std::vector<FailureCase> cases = {
      {"references on one column",
       one_column,
       {55, 100},
       NumberTexts{},
       "Floating point division by zero"},
      {"the division comes before any text",
       one_column,
       {55, 100},
       texts("x", "x", "x", "x"),
       "Floating point division by zero"},
      {"zero over zero", one_column, {50, 100}, NumberTexts{}, "Invalid floating point operation"},
      {"X0 first", kExampleFrame, {105, 199}, texts("a", "b", "c", "d"), "'a'" + invalid},
      {"dX before dY", kExampleFrame, {105, 199}, texts("0", " 1;1", "0", "x"), "' 1;1'" + invalid},
      {"Y0", kExampleFrame, {105, 199}, texts("0", "11", "\t0", "x"), "'\t0'" + invalid},
      {"dY", kExampleFrame, {105, 199}, texts("0", "11", "0", "5 5"), "'5 5'" + invalid},
      {"horizontal overflow before the vertical texts",
       kExampleFrame,
       {105, 199},
       texts("0", "1e39", "x", "x"),
       "Floating point overflow"},
      {"vertical overflow",
       kExampleFrame,
       {105, 199},
       texts("0", "11", "0", "-1e39"),
       "Floating point overflow"},
      {"product beyond the extended range",
       kExampleFrame,
       {248, 199},
       texts("0", "1e4932", "0", "5"),
       "Floating point overflow"},
      {"sum beyond the extended range",
       kExampleFrame,
       {62, 199},
       texts("1e4932", "1e4932", "0", "5"),
       "Floating point overflow"},
      {"just beyond the single range once rounded",
       kExampleFrame,
       {62, 199},
       texts("3.40282357e38", "0", "0", "5"),
       "Floating point overflow"},
  };
  // The rows at the edge of the extended range, about 1.19e4932, fail inside the arithmetic: 248 /
  // 124 doubles 1e4932 to 2e4932, and column 62 adds half of 1e4932 to itself, giving 1.5e4932.
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(failure_of(c.point, c.state, c.texts), c.message);
  }
}

TEST(MapPoint, OverflowsAtTheFirstPointBeyondTheSingleRange) {
  const NumberTexts values = texts("0", "1e39", "0", "5");
  // 1e39 * 30 / 124 is about 2.4e38, still a single; 1e39 * 50 / 124 is not.
  EXPECT_NEAR(map_point({30, 199}, kExampleFrame, values, '.').x, 2.419355e38f, 1e32f);
  EXPECT_EQ(failure_of({50, 199}, kExampleFrame, values), "Floating point overflow");
}

TEST(MapPoint, RoundsToTheLargestSingleUpToHalfAPlaceAboveIt) {
  // The largest single is about 3.40282347e38, and the halfway point to the next step is just
  // under 3.40282357e38. The text here lies below that point and rounds down to FLT_MAX; the one
  // ending in 57 overflows.
  EXPECT_EQ(map_point({62, 199}, kExampleFrame, texts("3.40282356e38", "0", "0", "5"), '.').x,
            FLT_MAX);
  EXPECT_EQ(map_point({62, 199}, kExampleFrame, texts("0", "11", "-3.40282356e38", "0"), '.').y,
            -FLT_MAX);
}

// Underflow is no failure, unlike overflow: 1e-40 survives as a subnormal single and 1e-60 becomes
// zero.
TEST(MapPoint, ResultsTooSmallForASinglePassSilently) {
  const MappedPoint tiny =
      map_point({62, 199}, kExampleFrame, texts("1e-40", "0", "1e-60", "0"), '.');
  EXPECT_EQ(tiny.x, 1e-40f);
  EXPECT_EQ(tiny.y, 0.0f);
}

}  // namespace
}  // namespace trazel

namespace trazel {
namespace {

TEST(MapFractionalPoint, AWholeRowMapsAsThePixelDoes) {
  const NumberTexts values = texts("0.5", "11", "-3", "7.25");
  // The last point lies left of the frame and below it, so the two functions must agree outside
  // the references too.
  for (const PixelPoint point : {PixelPoint{105, 199}, {1, 41}, {123, 339}, {-7, 600}}) {
    const MappedPoint whole = map_point(point, kExampleFrame, values, '.');
    const MappedPoint fractional =
        map_fractional_point(point.x, point.y, kExampleFrame, values, '.');
    EXPECT_EQ(fractional.x, whole.x);
    EXPECT_EQ(fractional.y, whole.y);
  }
}

TEST(MapFractionalPoint, ARowBetweenTwoMapsBetweenTheirValues) {
  // 300 rows span 5: a tenth of a row is 1/600.
  const NumberTexts values = texts("0", "11", "0", "5");
  // One row is worth 5 / 300 = 1 / 60, and row 199.5 lies 140.5 rows above the lower reference:
  // 140.5 / 60 = 2.3416667.
  EXPECT_FLOAT_EQ(map_fractional_point(105, 199.5, kExampleFrame, values, '.').y, 2.3416667f);
  EXPECT_FLOAT_EQ(map_fractional_point(105, 339.9, kExampleFrame, values, '.').y, 5.0f / 3000);
  EXPECT_EQ(map_fractional_point(105, 199.5, kExampleFrame, values, '.').x,
            map_point({105, 199}, kExampleFrame, values, '.').x);
}

}  // namespace
}  // namespace trazel
