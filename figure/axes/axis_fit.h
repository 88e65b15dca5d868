#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trazel {

// One tick of an axis as read: where it lies, the text beside it and the number the text
// stands for, and whether the fit kept it.
struct TickReading {
  double pixel = 0;
  std::string text;
  std::optional<double> value;
  bool kept = false;
  double spread = 0;  // how much farther than a tick mark its pixel may lie off its value's
};

enum class AxisScale { Linear, Logarithmic, Either };

// An axis's line from pixel to value: value = offset + slope x pixel, or on a
// logarithmic axis log10(value) = offset + slope x pixel.
struct AxisLine {
  bool logarithmic = false;
  double offset = 0;
  double slope = 0;

  double value_at(double pixel) const;
};

// The fewest ticks that must agree on a line, and how far, in pixels, a kept tick may
// lie from where the line puts its value.
inline constexpr int kFewestAgreeingTicks = 3;
inline constexpr double kMostTickDisagreement = 1.0;

// The least-squares line through the ticks that agree with each other, found among the
// lines through every pair of ticks: ticks that lie off the line of the most others
// are misreadings and are dropped. With Either, the axis is logarithmic when its
// values agree better on their logarithms, growing by a constant factor. Marks the ticks
// kept. On a logarithmic axis an unlabelled tick that the line puts clearly at a whole
// multiple of a power of ten (a minor tick) takes that value and counts too. A kept tick on one of
// the frame's corners (a pixel of `corners`) is where the frame finder saw the corner, so the line
// goes through it, the frame's value there being its label's, unless that line leaves a kept
// tick off by more than kMostTickDisagreement (a frame found or given a fraction off).
// Where a linear axis's labels were dropped as misreadings, those kept must go up by a round
// step (1, 2, 2.5 or 5 times a power of ten) and stand at whole multiples of half of it, and
// the line must run the way more of the labels that read as numbers run (the unsure ones too:
// a label that lost its minus sign runs against the others), or nothing is read. Nothing when
// fewer than kFewestAgreeingTicks agree, when as many ticks agree on another line, or when a kept
// tick lies more than kMostTickDisagreement and its spread from the line fitted.
std::optional<AxisLine> fit_axis(std::vector<TickReading>& ticks, AxisScale scale,
                                 const std::vector<double>& corners = {});

}  // namespace trazel
