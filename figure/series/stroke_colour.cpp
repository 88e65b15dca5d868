#include "figure/series/stroke_colour.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace trazel {
namespace {

// Two channel units: the rounding of a blend to whole channel values.
constexpr double kBlendRounding = 2.0;

// A little more of the curve's colour than the curve itself, as rounding gives.
constexpr double kMostCoverage = 1.25;

std::array<double, 3> channels(Color c) {
  return {static_cast<double>(red_of(c)), static_cast<double>(green_of(c)),
          static_cast<double>(blue_of(c))};
}

}  // namespace

StrokeColour::StrokeColour(Color curve, Color background, double tolerance_percent)
    : curve_(curve), background_(background), tolerance_(tolerance_percent * 255.0 / 100.0) {}

StrokeColour::Placement StrokeColour::place(Color pixel) const {
  const std::array<double, 3> background = channels(background_);
  const std::array<double, 3> curve = channels(curve_);
  const std::array<double, 3> colour = channels(pixel);
  std::array<double, 3> along{};  // from the background to the curve's colour
  std::array<double, 3> off{};    // from the background to the pixel
  double length_squared = 0;
  double projection = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    along[i] = curve[i] - background[i];
    off[i] = colour[i] - background[i];
    length_squared += along[i] * along[i];
    projection += along[i] * off[i];
  }
  const double share = projection / length_squared;
  double distance_squared = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double d = off[i] - share * along[i];
    distance_squared += d * d;
  }
  return {share, std::sqrt(distance_squared)};
}

double StrokeColour::coverage(Color pixel) const {
  if (pixel == kNoColor || curve_ == kNoColor) return 0.0;
  if (pixel == curve_) return 1.0;
  if (curve_ == background_) return 0.0;  // a curve of the background's colour has no blends
  const Placement at = place(pixel);
  if (at.share <= 0 || at.share > kMostCoverage) return 0.0;
  // The tolerance grows with the share: a faint pixel, nearly background, must lie
  // nearly on the line, or the anti-aliased edges of a grey grid would count.
  if (at.distance > kBlendRounding + tolerance_ * std::min(at.share, 1.0)) return 0.0;
  return std::min(at.share, 1.0);
}

bool StrokeColour::is_beyond(Color pixel) const {
  if (pixel == kNoColor || curve_ == kNoColor || curve_ == background_) return false;
  const Placement at = place(pixel);
  return at.share > kMostCoverage && at.distance <= kBlendRounding + tolerance_;
}

double StrokeColour::coverage_step() const {
  const std::array<double, 3> background = channels(background_);
  const std::array<double, 3> curve = channels(curve_);
  double length_squared = 0;
  for (std::size_t i = 0; i < 3; ++i)
    length_squared += (curve[i] - background[i]) * (curve[i] - background[i]);
  return length_squared > 0 ? kBlendRounding / std::sqrt(length_squared) : 1.0;
}

bool StrokeColour::is_background(Color pixel) const {
  if (pixel == kNoColor) return false;
  const std::array<double, 3> background = channels(background_);
  const std::array<double, 3> colour = channels(pixel);
  for (std::size_t i = 0; i < 3; ++i) {
    if (std::abs(colour[i] - background[i]) > kBlendRounding + tolerance_) return false;
  }
  return true;
}

}  // namespace trazel
