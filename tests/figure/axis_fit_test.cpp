#include "figure/axes/axis_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace trazel {
namespace {

std::vector<TickReading> ticks_of(
    const std::vector<std::pair<double, std::optional<double>>>& read) {
  std::vector<TickReading> ticks;
  ticks.reserve(read.size());
  for (const auto& [pixel, value] : read) {
    ticks.push_back(TickReading{pixel, value ? std::to_string(*value) : "", value, false});
  }
  return ticks;
}

std::vector<bool> kept(const std::vector<TickReading>& ticks) {
  std::vector<bool> result;
  result.reserve(ticks.size());
  for (const TickReading& tick : ticks) result.push_back(tick.kept);
  return result;
}

TEST(FitAxis, FitsTheLineThroughTicksDrawnToWholePixels) {
  // 0 to 8 over 57.0 to 455.0: ticks rounded to pixels.
  std::vector<TickReading> ticks = ticks_of(
      {{57, 0}, {107, 1}, {156, 2}, {206, 3}, {256, 4}, {306, 5}, {355, 6}, {405, 7}, {455, 8}});
  const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Either);
  ASSERT_TRUE(line);
  EXPECT_FALSE(line->logarithmic);
  EXPECT_NEAR(line->value_at(57), 0, 0.5 * 8 / 398.0);
  EXPECT_NEAR(line->value_at(455), 8, 0.5 * 8 / 398.0);
  EXPECT_EQ(kept(ticks), std::vector<bool>(9, true));
}

TEST(FitAxis, DropsMisreadingsAndUnreadLabels) {
  // 4 read as 1, 6 lost its minus, one label not read at all.
  std::vector<TickReading> ticks = ticks_of({{100, -6},
                                             {150, -4},
                                             {200, -2},
                                             {250, 0},
                                             {300, 2},
                                             {350, 1},
                                             {400, 6},
                                             {120, std::nullopt},
                                             {450, 6}});
  ticks[0].value = 6;
  const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Either);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->slope, 0.04, 1e-12);
  EXPECT_NEAR(line->value_at(250), 0, 1e-12);
  EXPECT_EQ(kept(ticks),
            (std::vector<bool>{false, true, true, true, true, false, true, false, false}));
}

TEST(FitAxis, DropsMisreadingsOfEveryOtherYear) {
  // Years labelled every other tick, two of them misread.
  std::vector<TickReading> ticks = ticks_of(
      {{168, 2007}, {254, 2009}, {339, 2011}, {424, 2913}, {510, 2015}, {595, 2017}, {680, 2919}});
  const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Either);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->value_at(424), 2013, 2.0 / 85);  // within a pixel
  EXPECT_EQ(kept(ticks), (std::vector<bool>{true, true, true, false, true, true, false}));
}

TEST(FitAxis, AllowsTicksPlacedByTheirLabelsTheirSpread) {
  // Labels 100 px apart, their middles 1.5 px off to either side: as tick marks only some
  // of them agree; placed by their labels, a pixel more allowed, all do.
  std::vector<TickReading> ticks =
      ticks_of({{100, 0}, {201.5, 1}, {298.5, 2}, {401.5, 3}, {498.5, 4}});
  fit_axis(ticks, AxisScale::Linear);
  EXPECT_NE(kept(ticks), std::vector<bool>(ticks.size(), true));
  for (TickReading& tick : ticks) tick.spread = 1;
  const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Linear);
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->value_at(300), 2, 0.01);
  EXPECT_EQ(kept(ticks), std::vector<bool>(ticks.size(), true));
  // A misreading lies farther off still.
  ticks[1].value = 1.2;
  ASSERT_TRUE(fit_axis(ticks, AxisScale::Linear));
  EXPECT_FALSE(ticks[1].kept);
}

TEST(FitAxis, TakesAnyEvenStepWhereEveryLabelAgrees) {
  // Hours of the day by 6, degrees by 45: every label on the line, nothing misread.
  for (const double step : {6.0, 45.0, 0.3}) {
    SCOPED_TRACE(step);
    std::vector<TickReading> ticks = ticks_of({{10, 0}, {20, step}, {30, 2 * step}});
    const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Linear);
    ASSERT_TRUE(line);
    EXPECT_NEAR(line->value_at(40), 3 * step, 1e-9);
  }
}

TEST(FitAxis, TellsALogarithmicAxisByItsConstantFactor) {
  std::vector<TickReading> ticks = ticks_of({{29, 1000}, {110, 100}, {192, 10}, {273, 1}});
  const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Either);
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->logarithmic);
  EXPECT_NEAR(std::log10(line->value_at(29)), 3, 0.01);
  // The same values asked to be linear do not agree on a line.
  EXPECT_FALSE(fit_axis(ticks, AxisScale::Linear));
  // A linear axis is not taken for a logarithmic one, nor read as one when asked.
  std::vector<TickReading> linear = ticks_of({{0, 1}, {100, 2}, {200, 3}, {300, 4}, {400, 5}});
  const std::optional<AxisLine> either = fit_axis(linear, AxisScale::Either);
  ASSERT_TRUE(either);
  EXPECT_FALSE(either->logarithmic);
  EXPECT_FALSE(fit_axis(linear, AxisScale::Logarithmic));
}

TEST(FitAxis, CountsTheMinorTicksOfALogarithmicAxis) {
  // Decades 100 pixels apart from 1 at pixel 400 upwards; minor ticks unlabelled.
  std::vector<std::pair<double, std::optional<double>>> read = {{400, 1}, {300, 10}, {200, 100}};
  for (int multiple = 2; multiple <= 9; ++multiple) {
    read.emplace_back(400 - 100 * std::log10(multiple), std::nullopt);
  }
  read.emplace_back(450, std::nullopt);  // a corner, which takes no value
  std::vector<TickReading> ticks = ticks_of(read);
  const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Either, {450, 150});
  ASSERT_TRUE(line);
  EXPECT_TRUE(line->logarithmic);
  for (std::size_t i = 3; i < 11; ++i) {
    ASSERT_TRUE(ticks[i].value) << i;
    EXPECT_DOUBLE_EQ(*ticks[i].value, static_cast<double>(i - 1));
    EXPECT_TRUE(ticks[i].kept);
  }
  EXPECT_FALSE(ticks.back().value);
  EXPECT_FALSE(ticks.back().kept);
}

TEST(FitAxis, GoesThroughLabelledTicksOnTheFramesCorners) {
  // The inner ticks drawn half a pixel off: the corners keep their labels' values.
  std::vector<TickReading> ticks =
      ticks_of({{50, 0}, {100.5, 1}, {150.5, 2}, {200.5, 3}, {250, 4}});
  const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Either, {50, 250});
  ASSERT_TRUE(line);
  EXPECT_NEAR(line->value_at(50), 0, 1e-12);
  EXPECT_NEAR(line->value_at(250), 4, 1e-12);
  // With one corner labelled, the line goes through it.
  ticks = ticks_of({{50, 0}, {100.5, 1}, {150.5, 2}, {200.5, 3}});
  const std::optional<AxisLine> one = fit_axis(ticks, AxisScale::Either, {50, 250});
  ASSERT_TRUE(one);
  EXPECT_NEAR(one->value_at(50), 0, 1e-12);
}

TEST(FitAxis, RefusesWhatIsNoReading) {
  const std::vector<std::vector<std::pair<double, std::optional<double>>>> cases = {
      {},
      {{10, 1}, {20, 2}},  // two ticks only
      {{10, 1}, {20, 2}, {30, std::nullopt}, {40, std::nullopt}},
      {{10, 5}, {20, 5}, {30, 5}, {40, 5}},  // all read alike
      {{10, 1}, {20, 2}, {35, 3}, {55, 4}},  // no three within a pixel
      // As many ticks agree on another line: -0.2 and -0.4 read without their minus.
      {{54, 0.4}, {112, 0.2}, {169, 0}, {227, 0.2}, {284, 0.4}},
      // 1.0 and -1.0 read as 1.9 and -1.9, -0.5 without its minus: three on a line, but
      // not by a round step, with misreadings beside them.
      {{45.5, 1.9}, {137, 0.5}, {228.5, 0}, {320, 0.5}, {411.5, -1.9}},
      {{10, 0}, {20, 3}, {30, 6}, {40, 7}},  // a step of 3 and a misreading
      // 0 10 40 read as 9 19 49, 20 and 30 otherwise: a round step, but off its multiples.
      {{97.5, 9}, {254.6, 19}, {412, 20}, {569.4, 24}, {726.5, 49}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<TickReading> ticks = ticks_of(cases[i]);
    EXPECT_FALSE(fit_axis(ticks, AxisScale::Either));
    EXPECT_EQ(kept(ticks), std::vector<bool>(ticks.size(), false));
  }
}

TEST(FitAxis, RunsTheWayMostLabelsDo) {
  // A vertical axis from 10 down to -50, 74.5 px a step; the values of the labels the engine
  // was unsure of are not read, their texts are kept.
  struct Case {
    std::vector<std::string> texts;
    std::vector<bool> sure;
    bool read;
  };
  const std::vector<Case> cases = {
      // -30 and -40 lost their minus: 0 30 40 agree on a line rising downwards, and the unsure
      // -10 -20 -50 show the labels fall.
      {{"10", "0", "-10", "-20", "30", "40", "-50"},
       {true, true, false, false, true, true, false},
       false},
      // As many run either way: 20 lost its minus as well.
      {{"10", "0", "-10", "20", "30", "40", "-50"},
       {true, true, false, false, true, true, false},
       false},
      // One label lost its minus among labels that fall.
      {{"10", "0", "-10", "-20", "30", "-40", "-50"}, std::vector<bool>(7, true), true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    std::vector<TickReading> ticks;
    for (std::size_t j = 0; j < cases[i].texts.size(); ++j) {
      const double value = std::stod(cases[i].texts[j]);
      ticks.push_back(TickReading{93 + 74.5 * static_cast<double>(j), cases[i].texts[j],
                                  cases[i].sure[j] ? std::optional(value) : std::nullopt, false});
    }
    const std::optional<AxisLine> line = fit_axis(ticks, AxisScale::Linear);
    EXPECT_EQ(line.has_value(), cases[i].read);
    if (line) {
      EXPECT_NEAR(line->value_at(93 + 74.5 * 4), -30, 1e-9);
    }
  }
}

}  // namespace
}  // namespace trazel
