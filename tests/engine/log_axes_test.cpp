#include "engine/log_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/failure.h"

namespace trazel {
namespace {

// Upper reference (10, 20), lower reference (110, 220): 100 columns and 200 rows.
DigitizingState square_frame() {
  DigitizingState state;
  state.ref_x = {10, 110};
  state.ref_y = {20, 220};
  return state;
}

TEST(MapPointOnAxes, LinearAxesMapAsBefore) {
  const NumberTexts texts{"1", "9", "2", "8"};
  const MappedPoint linear = map_fractional_point(35, 70, square_frame(), texts, '.');
  const MappedPoint mapped = map_point_on_axes(35, 70, square_frame(), texts, '.', {});
  EXPECT_EQ(mapped.x, linear.x);
  EXPECT_EQ(mapped.y, linear.y);
}

TEST(MapPointOnAxes, ALogarithmicAxisInterpolatesOnTheLogarithm) {
  // Horizontal 1 to 1000 (X0 1, dX 999), vertical 0.01 to 100 (Y0 0.01, dY 99.99).
  const NumberTexts texts{"1", "999", "0.01", "99.99"};
  const struct {
    int column;
    double row;
    double x;  // on the logarithmic horizontal axis
    double y;  // on the logarithmic vertical axis
  } cases[] = {
      {10, 220, 1, 0.01},               // the lower-left corner: the offsets
      {110, 20, 1000, 100},             // the upper-right corner: offset plus span
      {60, 120, std::sqrt(1000.0), 1},  // halfway: the geometric means
      {43, 170, std::pow(10.0, 0.99), 0.1},
      {-90, 420, 0.001, 1e-6},  // beyond the frame the axis goes on
      {60, 119.5, std::sqrt(1000.0), std::pow(10.0, 0.01)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    const MappedPoint both =
        map_point_on_axes(c.column, c.row, square_frame(), texts, '.', {true, true});
    EXPECT_NEAR(both.x, c.x, c.x * 1e-6);
    EXPECT_NEAR(both.y, c.y, c.y * 1e-6);
    // Each axis keeps its own scale: the other one stays linear.
    const MappedPoint log_x =
        map_point_on_axes(c.column, c.row, square_frame(), texts, '.', {true, false});
    const MappedPoint log_y =
        map_point_on_axes(c.column, c.row, square_frame(), texts, '.', {false, true});
    const MappedPoint linear = map_fractional_point(c.column, c.row, square_frame(), texts, '.');
    EXPECT_EQ(log_x.x, both.x);
    EXPECT_EQ(log_x.y, linear.y);
    EXPECT_EQ(log_y.x, linear.x);
    EXPECT_EQ(log_y.y, both.y);
  }
}

TEST(MapPointOnAxes, FailsOnAnEndAtOrBelowZeroAndOnOverflow) {
  const struct {
    NumberTexts texts;
    AxisScales scales;
    std::string message;
  } cases[] = {
      {{"0", "10", "1", "1"}, {true, false}, "Invalid floating point operation"},
      {{"5", "-5", "1", "1"}, {true, false}, "Invalid floating point operation"},
      {{"1", "1", "-1", "3"}, {false, true}, "Invalid floating point operation"},
      // The linear mapping's own checks come first.
      {{"abc", "10", "1", "1"}, {true, false}, "'abc' is not a valid floating point value"},
      {{"1", "1e30", "1", "1"}, {true, false}, "Floating point overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      // Beyond the frame's right end, so a large span overflows the single range.
      map_point_on_axes(310, 100, square_frame(), c.texts, '.', c.scales);
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(std::string(failure.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace trazel
