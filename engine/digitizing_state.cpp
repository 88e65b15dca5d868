/*
 * Carries the digitizing job from loaded picture to finished trace, as changes to one
 * DigitizingState. A request sets the pick mode, and clicked_at acts on that mode: upper
 * reference, lower reference and start point follow one another, each click arming the next. The
 * returned feedback tells the caller what to show.
 */
#include "engine/digitizing_state.h"

#include "engine/marker.h"

namespace trazel {
namespace {

// Only the stored copies are cut to 16 bits; reads and markers use the full values.
std::uint16_t low_16_bits(int value) { return static_cast<std::uint16_t>(value); }

// The fill colour is set first because draw_marker is given none.
void draw_pick_marker(PictureCanvas& canvas, int x, int y) {
  canvas.set_fill_color(kYellow);
  draw_marker(canvas, PixelPoint{x, y});
}

PickFeedback colour_taken(Color color) {
  return PickFeedback{.hint = "", .cursor = PickCursor::Default, .swatch = color};
}

}  // namespace

void window_created(DigitizingState& state) { state.stage = Stage::NoPicture; }

// Only the stage changes; the pick mode and the stored coordinates stay as they were.
void picture_loaded(DigitizingState& state) { state.stage = Stage::PictureLoaded; }

PickFeedback references_requested(DigitizingState& state) {
  // Once the start point is taken the stage has moved on, so a new request changes nothing until
  // picture_loaded is called again.
  if (state.stage != Stage::PictureLoaded) return {};
  state.pick_mode = PickMode::UpperRef;
  return PickFeedback{.hint = kHintUpperRef,
                      .cursor = PickCursor::Cross,
                      .swatch = std::nullopt,
                      .restarts_picks = true};
}

// Works at every stage and replaces a pick in progress, since there is only one pick mode.
PickFeedback eyedropper_requested(DigitizingState& state) {
  state.pick_mode = PickMode::CurveColour;
  return PickFeedback{.hint = kHintCurvePoint, .cursor = PickCursor::Cross, .swatch = std::nullopt};
}

// Each step is done in order; a canvas failure leaves the steps before it done.
PickFeedback clicked_at(DigitizingState& state, PictureCanvas& canvas, int x, int y) {
  switch (state.pick_mode) {
    case PickMode::UpperRef:
      // A click at x = 65537 is stored as 1, while its marker is still drawn at 65537.
      state.ref_x[kUpperRef] = low_16_bits(x);
      state.ref_y[kUpperRef] = low_16_bits(y);
      draw_pick_marker(canvas, x, y);
      state.pick_mode = PickMode::LowerRef;
      return PickFeedback{.hint = kHintLowerRef, .cursor = std::nullopt, .swatch = std::nullopt};
    case PickMode::LowerRef:
      state.ref_x[kLowerRef] = low_16_bits(x);
      state.ref_y[kLowerRef] = low_16_bits(y);
      draw_pick_marker(canvas, x, y);
      state.pick_mode = PickMode::StartPoint;
      return PickFeedback{.hint = kHintCurvePoint, .cursor = std::nullopt, .swatch = std::nullopt};
    case PickMode::StartPoint:
      state.start_x = low_16_bits(x);
      state.start_y = low_16_bits(y);
      // Read before the marker is drawn, so the marker never hides the curve's colour.
      state.curve_color = canvas.pixel(x, y);
      draw_pick_marker(canvas, x, y);
      state.pick_mode = PickMode::Nothing;
      state.stage = Stage::StartTaken;
      return colour_taken(state.curve_color);
    // Takes the colour alone: no marker is drawn, and the stage and start point are kept.
    case PickMode::CurveColour:
      state.curve_color = canvas.pixel(x, y);
      state.pick_mode = PickMode::Nothing;
      return colour_taken(state.curve_color);
    // With no pick pending a click leaves state and canvas untouched.
    default:
      return {};
  }
}

PickFeedback pointer_moved_to(DigitizingState& state, PictureCanvas& canvas, int x, int y) {
  // The eyedropper mode is left out, so moving the pointer then changes no swatch; only its click
  // does.
  const bool previewing = state.pick_mode == PickMode::UpperRef ||
                          state.pick_mode == PickMode::LowerRef ||
                          state.pick_mode == PickMode::StartPoint;
  if (!previewing) return {};
  return PickFeedback{.hint = std::nullopt, .cursor = std::nullopt, .swatch = canvas.pixel(x, y)};
}

void trace_finished(DigitizingState& state) { state.stage = Stage::Traced; }

}  // namespace trazel
