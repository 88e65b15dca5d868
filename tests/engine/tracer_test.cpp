/*
 * Checks the tracer, which follows a curve on a picture in steps of five columns from the start
 * point. In each column it reads pixels upwards through a window around the last point's row, and
 * the first one matching the curve colour is the next point: its marker is drawn, then the point
 * is handed to the caller. Misses double the window, within the band between the reference rows.
 * The fixture shares one canvas, state and tolerance with the running trace, and the recording
 * canvas keeps reads and draws in order, so tests can check both the points and the way they were
 * found.
 */
#include "engine/tracer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/marker.h"
#include "tests/engine/recording_canvas.h"
#include "tests/support/worked_example.h"

namespace trazel {
namespace {

using test_support::Box;
using test_support::marker_box;
using test_support::RecordingCanvas;

constexpr Color kCurve = make_color(200, 0, 0);

// The probes of one column, read from first_row up to last_row without a gap.
struct Pass {
  // Rows grow downwards, so first_row is the larger number of the two.
  int column;
  int first_row;
  int last_row;
  friend bool operator==(const Pass&, const Pass&) = default;
};

std::ostream& operator<<(std::ostream& out, const Pass& pass) {
  return out << "{" << pass.column << ", " << pass.first_row << ".." << pass.last_row << "}";
}

// Each pass reads one column upwards, one row at a time; any other step starts a new pass.
std::vector<Pass> passes_of(const std::vector<PixelPoint>& reads) {
  std::vector<Pass> passes;
  for (const PixelPoint& read : reads) {
    // Reading upwards lowers y by one each time: 210, 209, 208 in one column is a single pass.
    // When a widened window retries the column, it starts lower down again and so opens a new
    // pass.
    if (!passes.empty() && passes.back().column == read.x && passes.back().last_row == read.y + 1) {
      passes.back().last_row = read.y;
    } else {
      passes.push_back({read.x, read.y, read.y});
    }
  }
  return passes;
}

// Builds the state as it stands after all picks, without clicking. The trace ends before the x of
// the lower reference, which is why end_column goes in the second place of ref_x; the x of the
// upper one is left at 0. Both band rows are limits that the trace itself never reads.
DigitizingState trace_state(PixelPoint start, int band_top, int band_bottom, int end_column,
                            Color curve_color = kCurve) {
  DigitizingState state;
  state.stage = Stage::StartTaken;
  state.start_x = static_cast<std::uint16_t>(start.x);
  state.start_y = static_cast<std::uint16_t>(start.y);
  state.ref_x = {0, static_cast<std::uint16_t>(end_column)};
  state.ref_y = {static_cast<std::uint16_t>(band_top), static_cast<std::uint16_t>(band_bottom)};
  state.curve_color = curve_color;
  return state;
}

// A recording picture, a state and a trace that collects the points handed over.
class TraceTest : public ::testing::Test {
 protected:
  void paint(const std::vector<PixelPoint>& pixels, Color color = kCurve) {
    for (const PixelPoint& p : pixels) canvas.set_pixel(p.x, p.y, color);
  }

  // Runs the trace on the fixture's own members, so what `also` changes in state or tolerance is
  // seen by the trace still running. The point is stored before `also` is called and thus is kept
  // even if that changes something.
  std::vector<PixelPoint> trace(const std::function<void(PixelPoint)>& also = {}) {
    std::vector<PixelPoint> points;
    trace_curve(
        canvas, state,
        [&](PixelPoint p) {
          points.push_back(p);
          if (also) also(p);
        },
        tolerance);
    return points;
  }

  RecordingCanvas canvas{400, 400};
  DigitizingState state;
  double tolerance = 0.0;
};

class WorkedExample : public TraceTest {
 protected:
  WorkedExample() {
    state = trace_state(kStartClick, kUpperClick.y, kLowerClick.y, kLowerClick.x);
    paint(kWorkedExampleCurve);
  }
};

// Follows one whole trace through its three records: pixels read, markers drawn and points handed
// over.
TEST_F(WorkedExample, ProbesTheRowsOfEachPassAndHandsOverThePointsInOrder) {
  // At each point: its marker is drawn already, and the hit was the last pixel read.
  std::vector<std::size_t> draws_at_point;
  std::vector<PixelPoint> last_read_at_point;
  const std::vector<PixelPoint> points = trace([&](PixelPoint) {
    draws_at_point.push_back(canvas.draws.size());
    last_read_at_point.push_back(canvas.reads.back());
  });

  EXPECT_EQ(points, kWorkedExamplePoints);
  // The window starts as 10 rows below the last point to 9 above. From (110, 196) column 115 is
  // read over 206..187 without a hit, then with 20 rows over 216..177, where row 180 hits and
  // stops it. The wider window stays: column 120 starts at 180 + 20 = 200.
  EXPECT_EQ(
      passes_of(canvas.reads),
      (std::vector<Pass>{
          {105, 210, 199}, {110, 209, 196}, {115, 206, 187}, {115, 216, 180}, {120, 200, 178}}));
  EXPECT_EQ(canvas.reads.size(), 12u + 14u + 20u + 37u + 23u);
  EXPECT_EQ(canvas.draws, (std::vector<Box>{marker_box({105, 199}), marker_box({110, 196}),
                                            marker_box({115, 180}), marker_box({120, 178})}));
  EXPECT_EQ(draws_at_point, (std::vector<std::size_t>{1, 2, 3, 4}));
  EXPECT_EQ(last_read_at_point, kWorkedExamplePoints);
  EXPECT_TRUE(canvas.fills.empty());
}

// The marker is drawn before the point is handed over, so a handler that throws at the second
// point leaves two markers, not one, and no pixel is read after it.
TEST_F(WorkedExample, PointHandlerFailureEndsTheTraceKeepingPointsAndMarkers) {
  std::vector<PixelPoint> handed;
  try {
    trace_curve(canvas, state, [&](PixelPoint p) {
      handed.push_back(p);
      if (handed.size() == 2) throw Failure(FailureCode::InvalidOperation);
    });
    ADD_FAILURE() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Invalid floating point operation");
  }
  EXPECT_EQ(handed, (std::vector<PixelPoint>{{105, 199}, {110, 196}}));
  EXPECT_EQ(canvas.draws, (std::vector<Box>{marker_box({105, 199}), marker_box({110, 196})}));
  EXPECT_EQ(canvas.reads.back(), (PixelPoint{110, 196}));
  EXPECT_EQ(canvas.pixel(110, 196), kWhite);  // the marker's fill stays on the picture
}

// The first marker fails to draw, after its pixel was found and before the point is handed over,
// so the reading stops at that pixel.
TEST_F(WorkedExample, CanvasFailureEndsTheTrace) {
  canvas.fail_at = RecordingCanvas::Call::Draw;
  EXPECT_THROW(trace(), Failure);
  EXPECT_EQ(canvas.reads.back(), (PixelPoint{105, 199}));
}

// A second trace over the same picture meets the first one's black outlines, which lie
// two rows below each point, and takes them as the curve's lower edge.
TEST_F(WorkedExample, MarkersOfAnEarlierTraceAreReadAsCurvePixels) {
  canvas = RecordingCanvas(400, 400);
  state.curve_color = kBlack;
  paint(kWorkedExampleCurve, kBlack);
  EXPECT_EQ(trace(), kWorkedExamplePoints);
  EXPECT_EQ(trace(), (std::vector<PixelPoint>{{105, 201}, {110, 198}, {115, 182}, {120, 180}}));
}

TEST_F(WorkedExample, OffColourCurveIsFollowedOnlyWithinTheTolerance) {
  // The fixture has painted the curve in its exact colour, which would be found without any
  // tolerance, so the picture is replaced.
  canvas = RecordingCanvas(400, 400);
  paint(kWorkedExampleCurve, make_color(212, 10, 0));  // 12 off in red, 10 in green
  // Without a hit no marker is drawn, so the same picture serves for the next trace.
  EXPECT_TRUE(trace().empty());
  tolerance = 5.0;  // up to 12.75 per channel
  EXPECT_EQ(trace(), kWorkedExamplePoints);
}

// One trace over a blank picture with `curve` painted on it; the start is (x, y) and the columns
// probed are x + 5, x + 10 and so on, while they lie before end_column.
struct TraceCase {
  std::string name;
  PixelPoint start;
  int band_top;
  int band_bottom;
  int end_column;
  std::vector<PixelPoint> curve;
  std::vector<PixelPoint> want_points;
  std::vector<Pass> want_passes;  // not checked when empty
};

// From row 200 the first window is rows 210 to 191, so a pixel at 190 is just missed. In the case
// where the window never shrinks, column 110 misses over 210..191 and hits 215 on the retry with
// 20 rows; columns 115 and 120 then start at 215 + 20 = 235, and only thanks to that is row 232
// found.
const TraceCase kTraceCases[] = {
    {"one pass when start_x + 10 reaches the end column",
     {100, 200},
     40,
     340,
     110,
     {{105, 195}, {110, 200}},
     {{105, 195}},
     {{105, 210, 195}}},
    {"first column probed even beyond the end column",
     {100, 200},
     40,
     340,
     50,
     {{105, 191}},
     {{105, 191}},
     {{105, 210, 191}}},
    {"window reaches half_window rows below and half_window - 1 above",
     {100, 200},
     40,
     340,
     110,
     {{105, 190}},
     {},
     {{105, 210, 191}}},
    {"miss in the only column is not retried",
     {100, 200},
     40,
     340,
     110,
     {{105, 215}},
     {},
     {{105, 210, 191}}},
    {"miss in the last column is not retried",
     {100, 200},
     40,
     340,
     114,
     {{105, 200}, {110, 225}},
     {{105, 200}},
     {{105, 210, 200}, {110, 210, 191}}},
    {"lower of two pixels taken though the upper is nearer",
     {100, 200},
     40,
     340,
     110,
     {{105, 199}, {105, 209}},
     {{105, 209}},
     {}},
    {"pixel on the upper reference row never taken", {100, 45}, 40, 340, 110, {{105, 40}}, {}, {}},
    {"pixel on the lower reference row never taken",
     {100, 335},
     40,
     340,
     110,
     {{105, 340}, {105, 330}},
     {{105, 330}},
     {}},
    {"window never shrinks after a miss",
     {100, 200},
     40,
     340,
     124,
     {{105, 200}, {110, 215}, {115, 215}, {120, 232}},
     {{105, 200}, {110, 215}, {115, 215}, {120, 232}},
     {{105, 210, 200}, {110, 210, 191}, {110, 220, 215}, {115, 235, 215}, {120, 235, 232}}},
    {"points outside the picture are not the curve", {395, 200}, 40, 340, 420, {}, {}, {}},
};

TEST_F(TraceTest, EdgeCases) {
  for (const TraceCase& c : kTraceCases) {
    SCOPED_TRACE(c.name);
    // A fresh picture drops the markers and the recorded reads of the case before.
    canvas = RecordingCanvas(400, 400);
    paint(c.curve);
    state = trace_state(c.start, c.band_top, c.band_bottom, c.end_column);
    EXPECT_EQ(trace(), c.want_points);
    if (!c.want_passes.empty()) {
      EXPECT_EQ(passes_of(canvas.reads), c.want_passes);
    }
  }
}

// No pixel of an empty band can hit, so nothing is read and every column costs one pass.
TEST_F(TraceTest, EmptyBandEnds) {
  // Curve colour fills the rows around every band below, so finding nothing can only come from the
  // band.
  for (int x = 0; x < 400; ++x) {
    for (int y = 95; y < 305; ++y) canvas.set_pixel(x, y, kCurve);
  }
  // The limits themselves are excluded: 200 and 201 have no row between them, equal limits have
  // none either, and the last pair is reversed.
  const std::pair<int, int> bands[] = {{200, 201}, {200, 200}, {300, 100}};
  for (const auto& [top, bottom] : bands) {
    state = trace_state({0, 200}, top, bottom, 400);
    EXPECT_TRUE(trace().empty()) << top << ".." << bottom;
  }
  EXPECT_TRUE(canvas.reads.empty());
}

// Over a gap the window widens until it covers the band, then the trace moves on column
// by column around the last point's row until it meets the curve again.
TEST_F(TraceTest, GapOfThirtyColumnsIsBridged) {
  std::vector<PixelPoint> curve;
  std::vector<PixelPoint> want;
  for (int x = 0; x < 200; ++x) {
    if (x <= 100 || x > 130) curve.push_back({x, 200});
    // Points are expected at multiples of 5 outside the gap: 5 to 100, then 135 to 195. Column 130
    // still belongs to the gap.
    if (x > 0 && x % 5 == 0 && (x <= 100 || x > 130)) want.push_back({x, 200});
  }
  paint(curve);
  state = trace_state({0, 200}, 40, 340, 200);

  EXPECT_EQ(trace(), want);

  std::map<int, int> passes_per_column;
  for (const Pass& pass : passes_of(canvas.reads)) ++passes_per_column[pass.column];
  EXPECT_EQ(passes_per_column[100], 1);
  EXPECT_EQ(passes_per_column[105], 5);  // half_window 10, 20, 40, 80, then 160 covers the band
  // With the window already covering the band, a miss has nothing left to widen, so each column in
  // the gap costs one pass.
  for (int column = 110; column <= 195; column += 5) EXPECT_EQ(passes_per_column[column], 1);
  const std::vector<Pass> passes = passes_of(canvas.reads);
  const auto column_110 =
      std::find_if(passes.begin(), passes.end(), [](const Pass& p) { return p.column == 110; });
  ASSERT_NE(column_110, passes.end());
  // The rows strictly between the band limits 40 and 340, read from the bottom up.
  EXPECT_EQ(*column_110, (Pass{110, 339, 41}));
}

// The lower reference's marker reaches 3 columns left of its x, into the last column.
TEST_F(TraceTest, LowerReferenceMarkerIsReadAsCurvePixels) {
  paint({{100, 200}, {105, 200}, {110, 200}, {115, 200}}, kBlack);
  // The clicks mean something only in this order: after the picture is loaded and references are
  // requested, the first sets the upper reference, the second the lower one and the third the
  // start, which also takes the curve colour from the picture.
  picture_loaded(state);
  references_requested(state);
  clicked_at(state, canvas, 50, 40);
  clicked_at(state, canvas, 123, 210);
  clicked_at(state, canvas, 100, 200);
  ASSERT_EQ(state.curve_color, kBlack);
  // The curve ends at column 115, but column 120 lies before the end column 123 and holds the left
  // edge of the marker around (123, 210). Row 210 is the band limit and is not read, so row 209 is
  // the first hit.
  EXPECT_EQ(trace(), (std::vector<PixelPoint>{{105, 200}, {110, 200}, {115, 200}, {120, 209}}));
}

struct ChangeDuringTrace {
  std::string name;
  std::vector<std::pair<PixelPoint, Color>> picture;
  std::function<void(DigitizingState&, double&)> change;  // made at the first point
  std::vector<PixelPoint> want_points;
};

constexpr Color kOtherCurve = make_color(0, 0, 200);

// Changes made while a point is handed over apply from the next probe on.
TEST_F(TraceTest, StateChangedAtAPointAppliesFromTheNextProbe) {
  // Unchanged, the end column 114 allows columns 105 and 110. With the lower limit at 205, the
  // window at column 110 starts at row 204 and passes over the pixel at 205 to the one at 201. An
  // end column of 120 admits 115 but not 120 itself, and one of 0 stops the trace at once. A
  // tolerance of 10 % allows 25.5 per channel, enough for a red that is 20 off.
  const ChangeDuringTrace cases[] = {
      {"curve colour",
       {{{105, 200}, kCurve}, {{110, 200}, kOtherCurve}, {{110, 205}, kCurve}},
       [](DigitizingState& s, double&) { s.curve_color = kOtherCurve; },
       {{105, 200}, {110, 200}}},
      {"lower band limit",
       {{{105, 200}, kCurve}, {{110, 205}, kCurve}, {{110, 201}, kCurve}},
       [](DigitizingState& s, double&) { s.ref_y[kLowerRef] = 205; },
       {{105, 200}, {110, 201}}},
      {"upper band limit",
       {{{105, 200}, kCurve}, {{110, 195}, kCurve}},
       [](DigitizingState& s, double&) { s.ref_y[kUpperRef] = 195; },
       {{105, 200}}},
      {"end column moved right",
       {{{105, 200}, kCurve}, {{110, 200}, kCurve}, {{115, 200}, kCurve}, {{120, 200}, kCurve}},
       [](DigitizingState& s, double&) { s.ref_x[kLowerRef] = 120; },
       {{105, 200}, {110, 200}, {115, 200}}},
      {"end column moved left",
       {{{105, 200}, kCurve}, {{110, 200}, kCurve}},
       [](DigitizingState& s, double&) { s.ref_x[kLowerRef] = 0; },
       {{105, 200}}},
      {"start point, read only once",
       {{{105, 200}, kCurve}, {{110, 200}, kCurve}},
       [](DigitizingState& s, double&) {
         // Has no effect on the second point, since the trace goes on from the last point and not
         // from the start.
         s.start_x = 300;
         s.start_y = 20;
       },
       {{105, 200}, {110, 200}}},
      {"tolerance",
       {{{105, 200}, kCurve}, {{110, 200}, make_color(180, 0, 0)}},
       [](DigitizingState&, double& tolerance) { tolerance = 10.0; },
       {{105, 200}, {110, 200}}},
  };
  for (const ChangeDuringTrace& c : cases) {
    SCOPED_TRACE(c.name);
    canvas = RecordingCanvas(400, 400);
    for (const auto& [point, color] : c.picture) canvas.set_pixel(point.x, point.y, color);
    state = trace_state({100, 200}, 40, 340, 114);
    tolerance = 0.0;
    bool changed = false;
    EXPECT_EQ(trace([&](PixelPoint) {
                // The exchange gives back the old flag while setting it, so the change is made at
                // the first point only.
                if (!std::exchange(changed, true)) c.change(state, tolerance);
              }),
              c.want_points);
  }
}

struct ColourCase {
  Color pixel;
  Color curve;
  double tolerance;
  bool want;
};

// With zero tolerance the whole value must agree, its top byte included. Otherwise each channel is
// judged by itself, so three channels 12 off still match at 5 %, while a single one 13 off does
// not. The value for no colour matches only itself, whatever the tolerance, and a tolerance that
// is negative or not a number lets no differing pixel match.
TEST(ColorsMatchTest, ExactWithoutToleranceAndPerChannelWithIt) {
  const Color c = make_color(100, 150, 200);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const ColourCase cases[] = {
      {c, c, 0.0, true},
      {c ^ 0x000001u, c, 0.0, false},
      {c ^ 0x000100u, c, 0.0, false},
      {c ^ 0x010000u, c, 0.0, false},
      {c ^ 0x01000000u, c, 0.0, false},
      {make_color(112, 150, 200), c, 5.0, true},  // 5 % of 255 is 12.75
      {make_color(113, 150, 200), c, 5.0, false},
      {make_color(100, 138, 200), c, 5.0, true},
      {make_color(100, 150, 213), c, 5.0, false},
      {make_color(88, 162, 212), c, 5.0, true},
      {make_color(88, 162, 213), c, 5.0, false},
      {kBlack, kWhite, 100.0, true},
      {kWhite, kNoColor, 100.0, false},
      {kNoColor, kWhite, 100.0, false},
      {kNoColor, kNoColor, 0.0, true},
      {c ^ 1u, c, -5.0, false},
      {c ^ 1u, c, nan, false},
  };
  for (const ColourCase& k : cases) {
    EXPECT_EQ(colors_match(k.pixel, k.curve, k.tolerance), k.want)
        << std::hex << k.pixel << " vs " << k.curve << " at " << k.tolerance << "%";
  }
}

struct OddTrace {
  std::string name;
  DigitizingState state;
  double tolerance;
  std::size_t want_points;
};

// Nonsense states end quickly and never step outside well-defined arithmetic.
TEST(TraceOddInputTest, EndsWithoutFault) {
  const double inf = std::numeric_limits<double>::infinity();
  // In the first case column 65540 lies outside the picture and reads as no colour, which here
  // equals the curve colour; the first column is probed even past the end, and the trace then
  // stops with one point. With infinite tolerance each of the columns 5, 10 and 15 hits, giving
  // three.
  const OddTrace cases[] = {
      {"start at 65535 with no-colour curve",
       trace_state({65535, 65535}, 0, 65535, 65535, kNoColor), 0.0, 1},
      {"start at the bottom edge of the widest band", trace_state({0, 65535}, 0, 65535, 40), 0.0,
       0},
      {"start far above the band", trace_state({0, 0}, 60000, 65535, 30), 0.0, 0},
      {"references reversed", trace_state({0, 50}, 300, 100, 400), 0.0, 0},
      {"references at one point", trace_state({0, 50}, 50, 50, 50), 0.0, 0},
      {"start outside the picture", trace_state({30000, 30000}, 0, 65535, 30100, kBlack), 0.0, 0},
      {"end column at 65535", trace_state({0, 10}, 20, 10, 65535), 0.0, 0},
      {"huge tolerance", trace_state({0, 50}, 0, 100, 20), inf, 3},
      {"no-number tolerance", trace_state({0, 50}, 0, 100, 20, kBlack),
       std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const OddTrace& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryCanvas canvas(100, 100);
    std::vector<PixelPoint> points;
    trace_curve(
        canvas, c.state, [&](PixelPoint p) { points.push_back(p); }, c.tolerance);
    EXPECT_EQ(points.size(), c.want_points);
    // Columns strictly increase, so no column hands over two points.
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GT(points[i].x, points[i - 1].x);
  }
}

// The no-colour curve would match pixels outside the picture all the way to the new end column;
// the reversed band prevents it, because no row is left to read.
TEST(TraceOddInputTest, StateTurnedToNonsenseAtAPointEnds) {
  MemoryCanvas canvas(100, 100);
  canvas.set_pixel(5, 50, kCurve);
  DigitizingState state = trace_state({0, 50}, 0, 100, 20);
  int points = 0;
  trace_curve(canvas, state, [&](PixelPoint) {
    ++points;
    state.ref_y = {65535, 0};
    state.ref_x[kLowerRef] = 65535;
    state.curve_color = kNoColor;
  });
  EXPECT_EQ(points, 1);
}

}  // namespace
}  // namespace trazel
