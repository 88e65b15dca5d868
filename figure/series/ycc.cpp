#include "figure/series/ycc.h"

#include <cmath>

namespace trazel {
namespace {

// JPEG's luma error on a thin stroke's core, and its rounding, in channel units.
constexpr double kWashedLuma = 12;
// Chroma this long, in channel units, has a hue to lose.
constexpr double kLeastHue = 16;
// How far off the full ink's hue a washed stroke's chroma may lie, in parts of that chroma:
// quantisation moves it a little.
constexpr double kHueOff = 0.2;

}  // namespace

Ycc offset(Color colour, Color from) {
  const double r = red_of(colour) - red_of(from);
  const double g = green_of(colour) - green_of(from);
  const double b = blue_of(colour) - blue_of(from);
  return {0.299 * r + 0.587 * g + 0.114 * b, -0.168736 * r - 0.331264 * g + 0.5 * b,
          0.5 * r - 0.418688 * g - 0.081312 * b};
}

ChromaSplit split_chroma(const Ycc& off, const Ycc& along) {
  const double length_squared = along.blue * along.blue + along.red * along.red;
  const double share =
      length_squared > 0 ? (off.blue * along.blue + off.red * along.red) / length_squared : 0.0;
  return {share, std::hypot(off.blue - share * along.blue, off.red - share * along.red)};
}

bool washed_ink(Color washed, Color full, Color background) {
  const Ycc f = offset(full, background);
  const Ycc w = offset(washed, background);
  const double hue = std::hypot(f.blue, f.red);
  if (hue < kLeastHue || std::abs(w.luma - f.luma) > kWashedLuma) return false;
  const ChromaSplit chroma = split_chroma(w, f);
  return chroma.share >= kLeastChromaKept && chroma.share < 1 && chroma.distance <= kHueOff * hue;
}

}  // namespace trazel
