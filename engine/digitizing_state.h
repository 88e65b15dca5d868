#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/color.h"
#include "engine/picture_canvas.h"

namespace trazel {

// Index of reference 1 (the upper reference) and reference 2 (the lower one)
// in DigitizingState::ref_x and ref_y.
inline constexpr int kUpperRef = 0;
inline constexpr int kLowerRef = 1;

// How far the job has come. The underlying type is fixed, so any 32-bit value can be held.
enum class Stage : std::int32_t { NoPicture = 0, PictureLoaded = 1, StartTaken = 2, Traced = 3 };

// What the next click on the picture sets.
enum class PickMode : std::int32_t {
  Nothing = 0,
  UpperRef = 1,
  LowerRef = 2,
  StartPoint = 3,  // together with the curve colour
  CurveColour = 4,
};

// How far the job has come and what the next click on the picture sets.
// Coordinates keep only the low 16 bits of the value given.
struct DigitizingState {
  Stage stage = Stage::NoPicture;
  PickMode pick_mode = PickMode::Nothing;
  std::array<std::uint16_t, 2> ref_x{};
  std::array<std::uint16_t, 2> ref_y{};
  std::uint16_t start_x = 0;
  std::uint16_t start_y = 0;
  Color curve_color = kBlack;
};

enum class PickCursor { Default, Cross };

// What the window is to change after an operation; an absent field changes nothing.
struct PickFeedback {
  std::optional<std::string> hint;
  std::optional<PickCursor> cursor;
  std::optional<Color> swatch;
  // The picks start again: the markers of those abandoned are to come off the picture, or
  // the trace would find them over the curve.
  bool restarts_picks = false;

  friend bool operator==(const PickFeedback&, const PickFeedback&) = default;
};

inline constexpr const char* kHintUpperRef = "Ubique la referencia superior";
inline constexpr const char* kHintLowerRef = "Ubique la referencia inferior";
inline constexpr const char* kHintCurvePoint = "Ubique un punto de la curva";

// The operations below are the only ones that change the state. A canvas failure
// stops an operation at the step where it happens: steps already done stay and
// the failure propagates, so no feedback is given back.
void window_created(DigitizingState& state);
void picture_loaded(DigitizingState& state);
PickFeedback references_requested(DigitizingState& state);
PickFeedback eyedropper_requested(DigitizingState& state);
PickFeedback clicked_at(DigitizingState& state, PictureCanvas& canvas, int x, int y);
PickFeedback pointer_moved_to(DigitizingState& state, PictureCanvas& canvas, int x, int y);
void trace_finished(DigitizingState& state);

}  // namespace trazel
