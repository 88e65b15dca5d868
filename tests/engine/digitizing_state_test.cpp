/*
 * Checks the picking state machine by running operations on a prepared state and comparing the
 * returned feedback, the stored fields and the canvas calls with the expected ones. The table
 * tests go through run() and build the wanted state with expected_after(), which models an
 * operation's effect on a copy of the earlier state. The OrdinaryJob tests chain clicks instead,
 * so each step depends on the pick mode left by the one before, and colour reads see the markers
 * already drawn. The remaining tests cover the initial values, a blank surface, positions beyond
 * 16 bits and a canvas that throws part way.
 */
#include "engine/digitizing_state.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/recording_canvas.h"

namespace trazel {
namespace {

using test_support::Box;
using test_support::marker_box;
using test_support::RecordingCanvas;
using Call = RecordingCanvas::Call;
using enum Stage;
using enum PickMode;

// Differs from the curve_color that state_at() sets and from the white of an unpainted canvas, so
// finding it in a state or a swatch proves that the painted pixel was read.
constexpr Color kPictureColor = make_color(10, 20, 30);
// Lies inside the 64 by 64 canvases of the table tests. The two coordinates differ from each other
// and from the positions in state_at(), so swapped or unwritten values show up.
constexpr int kClickX = 20;
constexpr int kClickY = 30;

// Leaves restarts_picks at its default, so a feedback that restarts the picks has to be written
// out in full, as kAskUpperRef is.
PickFeedback feedback(std::optional<std::string> hint, std::optional<PickCursor> cursor,
                      std::optional<Color> swatch) {
  return PickFeedback{.hint = std::move(hint), .cursor = cursor, .swatch = swatch};
}

const PickFeedback kNothing{};
// Every accepted "Referencias" starts the picks again.
const PickFeedback kAskUpperRef{.hint = kHintUpperRef,
                                .cursor = PickCursor::Cross,
                                .swatch = std::nullopt,
                                .restarts_picks = true};
const PickFeedback kAskCurvePoint = feedback(kHintCurvePoint, PickCursor::Cross, std::nullopt);
// No cursor is given, because the pass already asked for the cross with kAskUpperRef.
const PickFeedback kAskLowerRef = feedback(kHintLowerRef, std::nullopt, std::nullopt);
// Shares its hint with kAskCurvePoint but carries no cursor; the eyedropper can begin outside a
// pass and so has to ask for the cross itself.
const PickFeedback kAskStartPoint = feedback(kHintCurvePoint, std::nullopt, std::nullopt);
// The hint is present here and absent in kPreview. A present optional never equals an absent one,
// so the two stay distinct although their swatches match.
const PickFeedback kColourTaken = feedback("", PickCursor::Default, kPictureColor);
const PickFeedback kPreview = feedback(std::nullopt, std::nullopt, kPictureColor);

// Earlier values that an operation either overwrites or leaves alone.
DigitizingState state_at(Stage stage, PickMode pick_mode) {
  // The position fields get the distinct values 1 to 6, so a write to the wrong slot cannot match
  // by chance.
  DigitizingState state;
  state.stage = stage;
  state.pick_mode = pick_mode;
  state.ref_x = {1, 3};
  state.ref_y = {2, 4};
  state.start_x = 5;
  state.start_y = 6;
  state.curve_color = make_color(7, 8, 9);
  return state;
}

// Compares field by field; a field left out here could change in the table and failure tests
// without failing them.
bool same_state(const DigitizingState& a, const DigitizingState& b) {
  return a.stage == b.stage && a.pick_mode == b.pick_mode && a.ref_x == b.ref_x &&
         a.ref_y == b.ref_y && a.start_x == b.start_x && a.start_y == b.start_y &&
         a.curve_color == b.curve_color;
}

enum class Op {
  WindowCreated,
  PictureLoaded,
  ReferencesRequested,
  EyedropperRequested,
  ClickedAt,
  PointerMovedTo,
  TraceFinished
};

// What an operation stores beside stage and pick_mode; a marker goes with every pass click.
enum class Stores { Nothing, UpperRef, LowerRef, StartOnly, StartAndColour, ColourOnly };

// Gives the operations one signature so that a table row can name them. Those with no feedback of
// their own yield an empty PickFeedback, which equals kNothing, and clicks and moves share the
// point kClickX, kClickY.
PickFeedback run(Op op, DigitizingState& state, PictureCanvas& canvas) {
  switch (op) {
    case Op::WindowCreated:
      window_created(state);
      return {};
    case Op::PictureLoaded:
      picture_loaded(state);
      return {};
    case Op::ReferencesRequested:
      return references_requested(state);
    case Op::EyedropperRequested:
      return eyedropper_requested(state);
    case Op::ClickedAt:
      return clicked_at(state, canvas, kClickX, kClickY);
    case Op::PointerMovedTo:
      return pointer_moved_to(state, canvas, kClickX, kClickY);
    case Op::TraceFinished:
      trace_finished(state);
      return {};
  }
  return {};
}

// Takes the state by value, so the caller's copy stays whole and fields that stores does not name
// keep their earlier values. LowerRef on the values of state_at() turns ref_x from {1, 3} into {1,
// 20} and ref_y from {2, 4} into {2, 30}.
DigitizingState expected_after(DigitizingState state, Stage stage, PickMode pick_mode,
                               Stores stores) {
  state.stage = stage;
  state.pick_mode = pick_mode;
  switch (stores) {
    case Stores::UpperRef:
      state.ref_x[kUpperRef] = kClickX;
      state.ref_y[kUpperRef] = kClickY;
      break;
    case Stores::LowerRef:
      state.ref_x[kLowerRef] = kClickX;
      state.ref_y[kLowerRef] = kClickY;
      break;
    case Stores::StartOnly:
      state.start_x = kClickX;
      state.start_y = kClickY;
      break;
    case Stores::StartAndColour:
      state.start_x = kClickX;
      state.start_y = kClickY;
      state.curve_color = kPictureColor;
      break;
    case Stores::ColourOnly:
      state.curve_color = kPictureColor;
      break;
    case Stores::Nothing:
      break;
  }
  return state;
}

struct Transition {
  Stage stage;
  PickMode pick_mode;
  Op op;
  Stage want_stage;
  PickMode want_pick_mode;
  Stores stores;
  PickFeedback want_feedback;
};

// Rows are grouped by operation. "Referencias" is taken with PictureLoaded and ignored in the
// other three stages, while the eyedropper starts in any stage shown. Clicks follow pick_mode
// whatever the stage, and a StartPoint click moves the stage to StartTaken. WindowCreated,
// PictureLoaded and TraceFinished change the stage but leave a pending pick as it was. Pointer
// moves preview a colour for the three picks of the pass, not for CurveColour.
const Transition kTransitions[] = {
    {StartTaken, StartPoint, Op::WindowCreated, NoPicture, StartPoint, Stores::Nothing, kNothing},
    {Traced, Nothing, Op::WindowCreated, NoPicture, Nothing, Stores::Nothing, kNothing},
    {NoPicture, LowerRef, Op::PictureLoaded, PictureLoaded, LowerRef, Stores::Nothing, kNothing},
    {Traced, CurveColour, Op::PictureLoaded, PictureLoaded, CurveColour, Stores::Nothing, kNothing},
    {PictureLoaded, Nothing, Op::ReferencesRequested, PictureLoaded, UpperRef, Stores::Nothing,
     kAskUpperRef},
    {PictureLoaded, StartPoint, Op::ReferencesRequested, PictureLoaded, UpperRef, Stores::Nothing,
     kAskUpperRef},
    {PictureLoaded, CurveColour, Op::ReferencesRequested, PictureLoaded, UpperRef, Stores::Nothing,
     kAskUpperRef},
    {NoPicture, Nothing, Op::ReferencesRequested, NoPicture, Nothing, Stores::Nothing, kNothing},
    {StartTaken, Nothing, Op::ReferencesRequested, StartTaken, Nothing, Stores::Nothing, kNothing},
    {Traced, LowerRef, Op::ReferencesRequested, Traced, LowerRef, Stores::Nothing, kNothing},
    {NoPicture, Nothing, Op::EyedropperRequested, NoPicture, CurveColour, Stores::Nothing,
     kAskCurvePoint},
    {StartTaken, LowerRef, Op::EyedropperRequested, StartTaken, CurveColour, Stores::Nothing,
     kAskCurvePoint},
    {Traced, CurveColour, Op::EyedropperRequested, Traced, CurveColour, Stores::Nothing,
     kAskCurvePoint},
    {PictureLoaded, UpperRef, Op::ClickedAt, PictureLoaded, LowerRef, Stores::UpperRef,
     kAskLowerRef},
    {PictureLoaded, LowerRef, Op::ClickedAt, PictureLoaded, StartPoint, Stores::LowerRef,
     kAskStartPoint},
    {Traced, UpperRef, Op::ClickedAt, Traced, LowerRef, Stores::UpperRef, kAskLowerRef},
    {NoPicture, LowerRef, Op::ClickedAt, NoPicture, StartPoint, Stores::LowerRef, kAskStartPoint},
    {PictureLoaded, StartPoint, Op::ClickedAt, StartTaken, Nothing, Stores::StartAndColour,
     kColourTaken},
    {Traced, StartPoint, Op::ClickedAt, StartTaken, Nothing, Stores::StartAndColour, kColourTaken},
    {NoPicture, StartPoint, Op::ClickedAt, StartTaken, Nothing, Stores::StartAndColour,
     kColourTaken},
    {NoPicture, CurveColour, Op::ClickedAt, NoPicture, Nothing, Stores::ColourOnly, kColourTaken},
    {Traced, CurveColour, Op::ClickedAt, Traced, Nothing, Stores::ColourOnly, kColourTaken},
    {PictureLoaded, Nothing, Op::ClickedAt, PictureLoaded, Nothing, Stores::Nothing, kNothing},
    {Traced, Nothing, Op::ClickedAt, Traced, Nothing, Stores::Nothing, kNothing},
    {PictureLoaded, UpperRef, Op::PointerMovedTo, PictureLoaded, UpperRef, Stores::Nothing,
     kPreview},
    {PictureLoaded, LowerRef, Op::PointerMovedTo, PictureLoaded, LowerRef, Stores::Nothing,
     kPreview},
    {PictureLoaded, StartPoint, Op::PointerMovedTo, PictureLoaded, StartPoint, Stores::Nothing,
     kPreview},
    {PictureLoaded, Nothing, Op::PointerMovedTo, PictureLoaded, Nothing, Stores::Nothing, kNothing},
    {PictureLoaded, CurveColour, Op::PointerMovedTo, PictureLoaded, CurveColour, Stores::Nothing,
     kNothing},
    {StartTaken, Nothing, Op::TraceFinished, Traced, Nothing, Stores::Nothing, kNothing},
    {NoPicture, UpperRef, Op::TraceFinished, Traced, UpperRef, Stores::Nothing, kNothing},
};

TEST(DigitizingStateTest, TransitionTable) {
  for (const Transition& t : kTransitions) {
    // The enums print as numbers; operation 4, for example, is ClickedAt, counting Op from 0.
    SCOPED_TRACE(::testing::Message()
                 << "stage " << static_cast<int>(t.stage) << ", pick_mode "
                 << static_cast<int>(t.pick_mode) << ", operation " << static_cast<int>(t.op));
    // A new canvas for each row keeps its recorded draws and fills down to those of this one
    // operation.
    RecordingCanvas canvas(64, 64);
    canvas.set_pixel(kClickX, kClickY, kPictureColor);
    DigitizingState state = state_at(t.stage, t.pick_mode);
    const DigitizingState before = state;

    EXPECT_EQ(run(t.op, state, canvas), t.want_feedback);

    EXPECT_TRUE(
        same_state(state, expected_after(before, t.want_stage, t.want_pick_mode, t.stores)));
    // The eyedropper's ColourOnly click is left out because it draws no marker. StartOnly is left
    // out too, since it describes a click cut short and no row of this table uses it.
    const bool pass_click = t.stores == Stores::UpperRef || t.stores == Stores::LowerRef ||
                            t.stores == Stores::StartAndColour;
    EXPECT_EQ(canvas.draws,
              pass_click ? std::vector<Box>{marker_box({kClickX, kClickY})} : std::vector<Box>{});
    EXPECT_EQ(canvas.fills, pass_click ? std::vector<Color>{kYellow} : std::vector<Color>{});
  }
}

TEST(DigitizingStateTest, StartsWithEveryFieldZero) {
  // Declared without braces, so the zeros have to come from the type itself and not from
  // value-initialization here.
  const DigitizingState state;
  EXPECT_EQ(state.stage, Stage::NoPicture);
  EXPECT_EQ(state.pick_mode, PickMode::Nothing);
  EXPECT_EQ(state.ref_x, (std::array<std::uint16_t, 2>{0, 0}));
  EXPECT_EQ(state.ref_y, (std::array<std::uint16_t, 2>{0, 0}));
  EXPECT_EQ(state.start_x, 0);
  EXPECT_EQ(state.start_y, 0);
  EXPECT_EQ(state.curve_color, kBlack);
}

// A fresh job on a picture: loading, "Referencias", three clicks, then the trace's end.
class OrdinaryJob : public ::testing::Test {
 protected:
  // The order matters: window_created() sets the stage to NoPicture, so calling it last would make
  // references_requested() be ignored in the tests below.
  OrdinaryJob() : canvas(200, 200) {
    window_created(state);
    picture_loaded(state);
  }

  PickFeedback click(int x, int y) { return clicked_at(state, canvas, x, y); }

  DigitizingState state;
  RecordingCanvas canvas;
};

TEST_F(OrdinaryJob, ThreeClicksTakeReferencesAndStartPoint) {
  // Painted before the clicks, since the third click reads the canvas as it is at that moment.
  canvas.set_pixel(60, 100, kPictureColor);
  EXPECT_EQ(references_requested(state), kAskUpperRef);
  EXPECT_EQ(click(10, 20), kAskLowerRef);
  EXPECT_EQ(click(150, 180), kAskStartPoint);
  EXPECT_EQ(click(60, 100), kColourTaken);
  EXPECT_EQ(state.stage, Stage::StartTaken);
  EXPECT_EQ(state.pick_mode, PickMode::Nothing);
  // Slot 0 is the upper reference and slot 1 the lower, filled in the order of the clicks.
  EXPECT_EQ(state.ref_x, (std::array<std::uint16_t, 2>{10, 150}));
  EXPECT_EQ(state.ref_y, (std::array<std::uint16_t, 2>{20, 180}));
  EXPECT_EQ(state.start_x, 60);
  EXPECT_EQ(state.start_y, 100);
  EXPECT_EQ(state.curve_color, kPictureColor);
  EXPECT_EQ(canvas.draws, (std::vector<Box>{marker_box({10, 20}), marker_box({150, 180}),
                                            marker_box({60, 100})}));
  EXPECT_EQ(canvas.pixel(60, 100), kYellow);  // the start marker covers the pixel read
  EXPECT_EQ(canvas.fill_color(), kYellow);    // left for the trace's markers

  trace_finished(state);
  EXPECT_EQ(state.stage, Stage::Traced);
  // Once traced, "Referencias" is refused and pick_mode stays Nothing, so the next click neither
  // stores nor draws; the count of three draws below confirms it.
  EXPECT_EQ(references_requested(state), kNothing);
  EXPECT_EQ(click(30, 30), kNothing);
  EXPECT_EQ(state.pick_mode, PickMode::Nothing);
  EXPECT_EQ(canvas.draws.size(), 3u);
  EXPECT_EQ(eyedropper_requested(state), kAskCurvePoint);
  // No marker and no painted pixel covers (30, 30), so the eyedropper reads the canvas's white.
  EXPECT_EQ(click(30, 30), feedback("", PickCursor::Default, kWhite));
  EXPECT_EQ(state.curve_color, kWhite);
  EXPECT_EQ(state.stage, Stage::Traced);
}

// The first click fills the upper slot even though row 180 lies below row 20 in the picture. Code
// that uses the references cannot assume that the upper one has the smaller y.
TEST_F(OrdinaryJob, ReferencesAreStoredAsClickedInAnyOrder) {
  references_requested(state);
  click(150, 180);
  click(10, 20);
  EXPECT_EQ(state.ref_x, (std::array<std::uint16_t, 2>{150, 10}));
  EXPECT_EQ(state.ref_y, (std::array<std::uint16_t, 2>{180, 20}));
}

// Equal references are not rejected at the click, so a zero span between them can reach the code
// that uses the state.
TEST_F(OrdinaryJob, BothReferencesAtOnePointStillLeadToTheStartPoint) {
  references_requested(state);
  click(50, 50);
  click(50, 50);
  EXPECT_EQ(state.ref_x[kUpperRef], state.ref_x[kLowerRef]);
  EXPECT_EQ(state.ref_y[kUpperRef], state.ref_y[kLowerRef]);
  click(100, 100);
  EXPECT_EQ(state.stage, Stage::StartTaken);
}

TEST_F(OrdinaryJob, StartPointOnAReferenceMarkerTakesTheMarkersColour) {
  references_requested(state);
  click(50, 50);
  click(150, 150);
  click(50, 50);  // the upper reference marker's yellow fill
  EXPECT_EQ(state.curve_color, kYellow);

  // Needed to get back to PictureLoaded, since "Referencias" is ignored in StartTaken. It touches
  // only the state: the canvas keeps the markers of the first round.
  picture_loaded(state);
  references_requested(state);
  click(50, 50);
  click(150, 150);
  // The marker's top outline row lies three pixels above its point, so 150 - 3 = 147 hits black
  // and not the yellow fill.
  click(150, 147);  // the lower reference marker's black outline
  EXPECT_EQ(state.curve_color, kBlack);
}

// Loading sets the stage again without clearing pick_mode, so the click after it fills the lower
// slot and the upper reference taken on the earlier picture stays.
TEST_F(OrdinaryJob, PictureLoadedMidPassKeepsThePendingPick) {
  references_requested(state);
  click(10, 20);
  picture_loaded(state);
  EXPECT_EQ(state.stage, Stage::PictureLoaded);
  EXPECT_EQ(state.pick_mode, PickMode::LowerRef);
  EXPECT_EQ(click(150, 180), kAskStartPoint);
  EXPECT_EQ(state.ref_x, (std::array<std::uint16_t, 2>{10, 150}));
}

TEST_F(OrdinaryJob, EyedropperMidPassEndsThePassKeepingWhatWasTaken) {
  // Recognizable values in the slot that the broken-off pass never reaches, to show that they
  // survive.
  state.ref_x[kLowerRef] = 77;
  state.ref_y[kLowerRef] = 88;
  references_requested(state);
  click(10, 20);
  EXPECT_EQ(eyedropper_requested(state), kAskCurvePoint);
  EXPECT_EQ(state.pick_mode, PickMode::CurveColour);
  click(100, 100);
  EXPECT_EQ(state.pick_mode, PickMode::Nothing);
  EXPECT_EQ(state.stage, Stage::PictureLoaded);
  EXPECT_EQ(state.ref_x, (std::array<std::uint16_t, 2>{10, 77}));
  EXPECT_EQ(state.ref_y, (std::array<std::uint16_t, 2>{20, 88}));
  // The one marker belongs to the upper reference; the colour pick at (100, 100) drew none.
  EXPECT_EQ(canvas.draws.size(), 1u);
}

TEST_F(OrdinaryJob, ReferencesWhilePendingRestartsThePass) {
  references_requested(state);
  click(10, 20);
  click(150, 180);
  // Two clicks have been taken and the start point is pending. The request goes back to the upper
  // reference without clearing the slots, so the next click replaces 10 by 30 while 150 stays.
  EXPECT_EQ(references_requested(state), kAskUpperRef);
  EXPECT_EQ(click(30, 40), kAskLowerRef);
  EXPECT_EQ(state.ref_x, (std::array<std::uint16_t, 2>{30, 150}));
}

TEST(DigitizingStateTest, EyedropperBeforeAnyPictureReadsTheBlankSurface) {
  // A plain MemoryCanvas is enough, because this test looks at no recorded calls.
  MemoryCanvas blank(50, 50);
  DigitizingState state;
  window_created(state);
  EXPECT_EQ(eyedropper_requested(state), kAskCurvePoint);
  EXPECT_EQ(clicked_at(state, blank, 5, 5), feedback("", PickCursor::Default, kWhite));
  EXPECT_EQ(state.curve_color, kWhite);
  EXPECT_EQ(state.stage, Stage::NoPicture);
}

// Reads and markers use the full values; only the stored copies are cut to 16 bits.
TEST(DigitizingStateTest, PositionsOutsideThePictureKeepTheirLow16Bits) {
  RecordingCanvas canvas(50, 50);
  DigitizingState state = state_at(PictureLoaded, StartPoint);
  // Neither coordinate lies on the 50 by 50 canvas, so the read gives kNoColor; that is stored as
  // the curve colour and the stage still advances.
  EXPECT_EQ(clicked_at(state, canvas, -1, 70000), feedback("", PickCursor::Default, kNoColor));
  EXPECT_EQ(state.start_x, 65535);
  EXPECT_EQ(state.start_y, 70000 - 65536);
  EXPECT_EQ(state.curve_color, kNoColor);
  EXPECT_EQ(state.stage, Stage::StartTaken);
  EXPECT_EQ(canvas.reads, (std::vector<PixelPoint>{{-1, 70000}}));
  EXPECT_EQ(canvas.draws, (std::vector<Box>{marker_box({-1, 70000})}));

  // The start click left pick_mode at Nothing, so it is set by hand to send the next click to the
  // upper reference.
  state.pick_mode = PickMode::UpperRef;
  clicked_at(state, canvas, 65536 + 7, -65536 - 2);
  EXPECT_EQ(state.ref_x[kUpperRef], 7);
  // -65538 + 2 * 65536 = 65534. The marker below is still placed at the uncut position.
  EXPECT_EQ(state.ref_y[kUpperRef], 65534);
  EXPECT_EQ(canvas.draws.back(), marker_box({65536 + 7, -65536 - 2}));
}

struct FailingStep {
  PickMode pick_mode;
  Op op;
  Call fails_at;
  Stores kept;  // the steps done before the failure
};

// A canvas failure passes out and leaves only the steps before it done.
TEST(DigitizingStateTest, CanvasFailureStopsTheOperationAtThatStep) {
  // Together the rows fix the order inside a click: store the position, read the colour for a
  // start point, set the fill, then draw. A start point whose read fails has its position but
  // keeps the old colour, hence StartOnly.
  const FailingStep cases[] = {
      {UpperRef, Op::ClickedAt, Call::SetFill, Stores::UpperRef},
      {UpperRef, Op::ClickedAt, Call::Draw, Stores::UpperRef},
      {LowerRef, Op::ClickedAt, Call::SetFill, Stores::LowerRef},
      {LowerRef, Op::ClickedAt, Call::Draw, Stores::LowerRef},
      {StartPoint, Op::ClickedAt, Call::Read, Stores::StartOnly},
      {StartPoint, Op::ClickedAt, Call::SetFill, Stores::StartAndColour},
      {StartPoint, Op::ClickedAt, Call::Draw, Stores::StartAndColour},
      {CurveColour, Op::ClickedAt, Call::Read, Stores::Nothing},
      {LowerRef, Op::PointerMovedTo, Call::Read, Stores::Nothing},
  };
  for (const FailingStep& c : cases) {
    SCOPED_TRACE(::testing::Message() << "pick_mode " << static_cast<int>(c.pick_mode)
                                      << ", failing call " << static_cast<int>(c.fails_at));
    RecordingCanvas canvas(64, 64);
    canvas.set_pixel(kClickX, kClickY, kPictureColor);
    canvas.fail_at = c.fails_at;
    DigitizingState state = state_at(PictureLoaded, c.pick_mode);
    const DigitizingState before = state;
    try {
      run(c.op, state, canvas);
      // Reached when nothing was thrown; without it a step that never calls the canvas would pass
      // unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), FailureCode::ImageHoldsNoBitmap);
    }
    // Stage and pick_mode are expected unchanged, as they advance only after the last canvas call.
    // The same pick is therefore still pending and the next click repeats it.
    EXPECT_TRUE(same_state(state, expected_after(before, PictureLoaded, c.pick_mode, c.kept)));
  }
}

}  // namespace
}  // namespace trazel
