#pragma once

#include <functional>

#include "engine/color.h"
#include "engine/digitizing_state.h"
#include "engine/picture_canvas.h"
#include "engine/pixel_point.h"

namespace trazel {

// Called once per point found, after its marker is drawn. A throw ends the trace.
using PointHandler = std::function<void(PixelPoint)>;

// True when pixel matches the curve colour: equal, or, for a tolerance p > 0 in
// percent and neither colour the no-colour value, every channel within p * 255 / 100.
bool colors_match(Color pixel, Color curve_color, double tolerance_percent);

// Whether a pixel counts as part of the curve of the given colour.
using CurveColourTest = std::function<bool(Color pixel, Color curve_color)>;

// Follows the curve of state.curve_color from the start point towards the lower
// reference's column. The state and tolerance_percent are read afresh at every
// probe, so changes made from on_point apply from the next probe on.
void trace_curve(PictureCanvas& canvas, const DigitizingState& state, const PointHandler& on_point,
                 const double& tolerance_percent = 0.0);

// The same trace with another test of the curve's pixels.
void trace_curve(PictureCanvas& canvas, const DigitizingState& state, const PointHandler& on_point,
                 const CurveColourTest& is_curve);

}  // namespace trazel
