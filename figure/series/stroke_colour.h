#pragma once

#include "engine/color.h"

namespace trazel {

// How much of a curve's colour a pixel holds, for strokes drawn over a plain background.
//
// An anti-aliased or thin stroke leaves few pixels of exactly the curve's colour: its
// edge pixels are mixtures of the curve's colour and the background's, in every
// proportion, so no single tolerance around the curve's colour takes them all without
// also taking other lines. Mixtures of the two lie on the straight line between them
// in colour space, while the grid, the frame and other curves are other colours that
// lie off it (a grey grid is no mixture of white and blue), so the test measures where
// a pixel falls along that line and how far off it lies.
class StrokeColour {
 public:
  // tolerance_percent: how far, in percent of a channel's range, a pixel of the full
  // curve colour may lie off the line between the two colours, beyond the rounding of
  // a blend; a blend may lie off it in proportion to its share of the curve's colour.
  StrokeColour(Color curve, Color background, double tolerance_percent);

  // The share of the curve's colour in the pixel, 0 to 1; 0 for a pixel that is no
  // blend of the two colours or is the no-colour value.
  double coverage(Color pixel) const;

  // A pixel that the trace takes as part of the curve: at least a quarter covered.
  static constexpr double kLeastCurve = 0.25;
  bool is_curve(Color pixel) const { return coverage(pixel) >= kLeastCurve; }

  // The least difference of two coverages that tells two blends apart, beyond rounding.
  double coverage_step() const;

  // A pixel past the curve's colour on the line from the background: a darker stroke of
  // the same hue, whose blurred edges hold every share of it, the curve's own too.
  bool is_beyond(Color pixel) const;

  // A pixel of the plain background: every channel within the tolerance of its colour.
  bool is_background(Color pixel) const;

  Color curve() const { return curve_; }
  Color background() const { return background_; }
  double tolerance() const { return tolerance_; }  // in channel units

 private:
  struct Placement {
    double share;     // along the line from the background to the curve's colour
    double distance;  // off that line, in channel units
  };
  Placement place(Color pixel) const;

  Color curve_;
  Color background_;
  double tolerance_;  // in channel units
};

}  // namespace trazel
