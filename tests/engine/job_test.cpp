/*
 * Runs whole jobs on one small picture with a known curve and checks the traced points, the list
 * they leave and how a job ends. A test starts from a picked example, may repaint part of its
 * curve, sets hooks in JobSteps and passes fields, steps and list to run_job. The hook run after
 * each point stands in for a user typing during the trace, so the tests can tell which point first
 * sees a changed field. The remaining hooks replace the row, the colour test or the axis scales.
 */
#include "engine/job.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "engine/memory_canvas.h"
#include "tests/support/worked_example.h"

namespace trazel {
namespace {

constexpr Color kCurve = make_color(200, 0, 0);
constexpr Color kBlue = make_color(0, 0, 255);

// The worked example picked, ready for "Procesar".
struct PickedExample {
  // The picks are made while the whole curve still has the colour given here, so a later
  // recolour_from changes the picture but not the picked state. The canvas must be built first,
  // because the picks are made on it.
  explicit PickedExample(Color curve = kCurve) : canvas(worked_example_canvas(curve)) {
    state = worked_example_picks(canvas);
  }
  // Paints the curve's pixels from the given column on in another colour.
  void recolour_from(int column, Color colour) {
    for (const PixelPoint p : kWorkedExampleCurve) {
      if (p.x >= column) canvas.set_pixel(p.x, p.y, colour);
    }
  }

  MemoryCanvas canvas;
  DigitizingState state;
};

// Calls `change` with the fields at the given point (1 for the first), before it is mapped.
std::function<void(JobFields&)> at_point(int number,
                                         const std::function<void(JobFields&)>& change) {
  // The count lives in the closure and is never reset, so each job needs a hook of its own; reused
  // for a second job, it would go on counting from the first. The change is applied once, at the
  // call whose number matches, but what it writes to the fields stays for the later points.
  return [number, change, count = 0](JobFields& fields) mutable {
    if (++count == number) change(fields);
  };
}

std::vector<float> vertical_values(const std::vector<TracedPoint>& points) {
  std::vector<float> values;
  values.reserve(points.size());
  for (const TracedPoint& point : points) values.push_back(point.values.y);
  return values;
}

TEST(RunJob, TheWorkedExampleGivesItsPointsAndList) {
  PickedExample example;
  PointList list;
  const std::vector<TracedPoint> points =
      run_job(example.canvas, example.state, JobFields{}, JobSteps{}, list);
  EXPECT_EQ(list.text(), kWorkedExampleList);
  ASSERT_EQ(points.size(), kWorkedExamplePoints.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].column, kWorkedExamplePoints[i].x);
    EXPECT_EQ(points[i].row, kWorkedExamplePoints[i].y);
  }
  EXPECT_EQ(points[0].values.x, 9.3145161f);
  EXPECT_EQ(points[0].values.y, 2.3499999f);
}

// What the window types while the trace runs counts from the point where its events run.
TEST(RunJob, FieldsChangedAfterAPointCountFromThatPoint) {
  PickedExample example;
  JobSteps steps;
  // The first point keeps dX 11, and from the second on the span is 22: column 110 of 124 gives
  // 110 / 124 * 22 = 19.516 in place of 9.758.
  steps.after_point = at_point(2, [](JobFields& fields) { fields.numbers.dx = "22"; });
  PointList list;
  run_job(example.canvas, example.state, JobFields{}, steps, list);
  EXPECT_EQ(list.text(), "9.315\t2.350\r\n19.516\t2.400\r\n20.403\t2.667\r\n21.290\t2.700\r\n");
}

// The curve after its first column is 12 off in red and 10 in green: 5 % takes it.
TEST(RunJob, ToleranceChangedAfterAPointCountsFromTheNextProbe) {
  struct Row {
    const char* name;
    std::string tolerance_at_start;
    std::optional<std::string> tolerance_after_first;
    std::size_t points;
  };
  for (const Row& row : std::vector<Row>{
           {"exact colour only", "0", std::nullopt, 1},
           {"tolerance from the start", "5", std::nullopt, 4},
           {"tolerance typed after the first point", "0", "5", 4},
           {"tolerance taken away after the first point", "5", "0", 1},
       }) {
    SCOPED_TRACE(row.name);
    PickedExample example;
    // Column 105, the first point, keeps the start's colour, so one point is found whatever the
    // tolerance. The next probe, at column 110, meets the new colour, and the trace stops there
    // with one point or goes on to all four.
    example.recolour_from(110, make_color(212, 10, 0));
    JobSteps steps;
    if (row.tolerance_after_first) {
      steps.after_point =
          at_point(1, [&](JobFields& fields) { fields.tolerance = *row.tolerance_after_first; });
    }
    PointList list;
    const std::vector<TracedPoint> points =
        run_job(example.canvas, example.state, JobFields{NumberTexts{}, row.tolerance_at_start},
                steps, list);
    EXPECT_EQ(points.size(), row.points);
    EXPECT_EQ(list.lines().size(), row.points);
  }
}

// A failure ends the job; the list keeps the lines of the points before it, and the point
// whose tolerance text fails keeps its own line, since the tolerance is read after it.
TEST(RunJob, AFailureEndsTheJobKeepingTheLinesBeforeIt) {
  struct Row {
    const char* name;
    std::string tolerance_at_start;
    std::function<void(JobFields&)> at_second_point;
    std::string message;
    std::size_t lines;
  };
  for (const Row& row : std::vector<Row>{
           {"a bad tolerance at the start", "x", {}, "'x' is not a valid floating point value", 0},
           {"a number typed wrong", "0", [](JobFields& fields) { fields.numbers.x0 = "a"; },
            "'a' is not a valid floating point value", 1},
           {"a tolerance typed wrong", "0", [](JobFields& fields) { fields.tolerance = "101"; },
            "La tolerancia debe estar entre 0 y 100", 2},
           {"both typed wrong: the number is read first", "0",
            [](JobFields& fields) {
              fields.numbers.dy = "b";
              fields.tolerance = "c";
            },
            "'b' is not a valid floating point value", 1},
           {"the hook's own failure", "0", [](JobFields&) { throw std::runtime_error("closed"); },
            "closed", 1},
       }) {
    SCOPED_TRACE(row.name);
    PickedExample example;
    JobSteps steps;
    // An empty change must not be wrapped: at the second point the wrapper would call it and throw
    // std::bad_function_call. The row without a change leaves the hook unset instead.
    if (row.at_second_point) steps.after_point = at_point(2, row.at_second_point);
    PointList list;
    try {
      run_job(example.canvas, example.state, JobFields{NumberTexts{}, row.tolerance_at_start},
              steps, list);
      ADD_FAILURE() << "no failure";
    } catch (const std::exception& failure) {
      // Catching std::exception covers both the engine's own failures and the hook's
      // runtime_error, which has to come out of run_job with its message unchanged.
      EXPECT_EQ(failure.what(), row.message);
    }
    EXPECT_EQ(list.lines().size(), row.lines);
    // A job that fails before the trace draws no marker.
    EXPECT_EQ(example.canvas.pixel(105, 199) == kYellow, row.lines > 0);
  }
}

TEST(RunJob, TheStepsChooseEachPointsRowItsCurveAndItsScales) {
  // The expected value at a share of the height on an axis from 1 to 100, which spans two powers
  // of ten. Row 199 lies (340 - 199) / 300 = 0.47 of the way up, so its value is 10^0.94, about
  // 8.71.
  const auto log_value = [](double share) { return std::pow(10.0, 2 * share); };
  struct Row {
    const char* name;
    NumberTexts numbers;
    std::function<void(JobSteps&)> choose;
    std::vector<double> values_y;
  };
  for (const Row& row : std::vector<Row>{
           {"the pixel's row", {}, [](JobSteps&) {}, {2.35, 2.4, 2.6666667, 2.7}},
           {"half a row higher",
            {},
            [](JobSteps& steps) { steps.row_of = [](PixelPoint p) { return p.y - 0.5; }; },
            {2.3583333, 2.4083333, 2.675, 2.7083333}},
           {"a logarithmic vertical axis from 1 to 100",
            {"0", "11", "1", "99"},
            [](JobSteps& steps) { steps.scales.log_y = true; },
            {log_value(0.47), log_value(0.48), log_value(160.0 / 300), log_value(0.54)}},
       }) {
    SCOPED_TRACE(row.name);
    PickedExample example;
    JobSteps steps;
    row.choose(steps);
    PointList list;
    const std::vector<float> values = vertical_values(
        run_job(example.canvas, example.state, JobFields{row.numbers}, steps, list));
    ASSERT_EQ(values.size(), row.values_y.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The margin is relative because the expected values are written as rounded decimals or
      // computed in double, while the job returns singles.
      EXPECT_NEAR(values[i], row.values_y[i], 1e-6 * row.values_y[i]) << i;
    }
  }
}

// A curve in another colour than the start's is followed only with a test of its own.
TEST(RunJob, TheStepsMayTestTheCurvesPixelsInstead) {
  for (const bool own_test : {false, true}) {
    SCOPED_TRACE(own_test ? "any blue pixel" : "the start's colour");
    PickedExample example;
    // The state was picked before this repainting, so it still holds the old colour. Without a
    // test of its own the trace finds no point and the list stays empty.
    example.recolour_from(105, kBlue);
    JobSteps steps;
    // The second argument is ignored on purpose: comparing with it would bring back the default
    // behaviour that this case replaces.
    if (own_test) steps.is_curve = [](Color pixel, Color) { return pixel == kBlue; };
    PointList list;
    run_job(example.canvas, example.state, JobFields{}, steps, list);
    EXPECT_EQ(list.text(), own_test ? kWorkedExampleList : "");
  }
}

}  // namespace
}  // namespace trazel
