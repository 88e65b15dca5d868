#include "figure/series/stroke_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "figure/series/ycc.h"

namespace trazel {
namespace {

// Two channel units: the rounding of a blend to whole channel values.
constexpr double kBlendRounding = 2.0;

// A little more of the curve's colour than the curve itself, as rounding gives.
constexpr double kMostCoverage = 1.25;

// How far the neighbourhood reaches each way: 4:2:0 subsampling spreads a pixel's chroma
// over its 2 x 2 block, and the decoder's smooth upsampling one pixel further.
constexpr int kReach = 2;

// The share of the stroke that its core holds in at least one pixel across it: a stroke a
// pixel wide covers half of some pixel, less what JPEG's luma error may take, the same
// part as kMostCoverage allows above.
constexpr double kCore = 0.5 / kMostCoverage;

// How far across a stroke its edge lies from its core: a blur spreads the edge a pixel
// beyond what anti-aliasing left.
constexpr int kEdgeReach = 2;

// A stroke too thin for any pixel to hold its full colour is under two pixels wide, and a
// blur spreads it over three pixels, the strongest keeping a third. A lighter stroke of the
// curve's hue, drawn wider, holds more, and many times its strongest pixel.
constexpr double kThinStrokeSpread = 3.0;
constexpr double kWidestThinStroke = 2.0;
constexpr int kMostAcross = 8;

Color blend(Color curve, Color background, double share) {
  const auto mix = [share](int to, int from) {
    return static_cast<int>(std::lround(from + (to - from) * share));
  };
  return make_color(mix(red_of(curve), red_of(background)),
                    mix(green_of(curve), green_of(background)),
                    mix(blue_of(curve), blue_of(background)));
}

// What the pixels around one tell of a stroke through it, by their offsets from the
// background: their mean, the largest share of the stroke one of them holds by its luma, and
// whether one is darker than the curve's colour.
struct Neighbourhood {
  Ycc mean;
  double core = 0;
  bool darker = false;
  bool other_hue = false;
};

// How far a pixel's chroma lies from any share of the curve's, up to a little more than all.
double chroma_off_curve(const Ycc& off, const Ycc& along) {
  const ChromaSplit chroma = split_chroma(off, along);
  if (chroma.share < 0) return std::hypot(off.blue, off.red);
  if (chroma.share > kMostCoverage) {
    return std::hypot(off.blue - kMostCoverage * along.blue, off.red - kMostCoverage * along.red);
  }
  return chroma.distance;
}

// The pixel at (x, y) itself has a colour. With `other_hues_left_out`, a pixel whose chroma
// lies farther from the curve's than the tolerance lets a blend of it lie is taken for
// another stroke's that runs beside it and left out: in a lossy copy JPEG's spread of chroma
// leaves the curve's washed pixels little of either, so it would stand for the neighbourhood
// and hide the curve.
Neighbourhood neighbourhood(const std::function<Color(int x, int y)>& pixel_at, int x, int y,
                            const StrokeColour& colour, const Ycc& along,
                            bool other_hues_left_out) {
  Neighbourhood near;
  int count = 0;
  for (int dy = -kReach; dy <= kReach; ++dy) {
    for (int dx = -kReach; dx <= kReach; ++dx) {
      const Color pixel = pixel_at(x + dx, y + dy);
      if (pixel == kNoColor) continue;
      const Ycc off = offset(pixel, colour.background());
      if (other_hues_left_out &&
          chroma_off_curve(off, along) > kBlendRounding + colour.tolerance()) {
        near.other_hue = true;
        continue;
      }
      const double share = off.luma / along.luma;
      near.darker = near.darker || share > kMostCoverage;
      near.core = std::max(near.core, share);
      near.mean = {near.mean.luma + off.luma, near.mean.blue + off.blue, near.mean.red + off.red};
      ++count;
    }
  }
  if (count > 0)
    near.mean = {near.mean.luma / count, near.mean.blue / count, near.mean.red / count};
  return near;
}

// A pixel past the curve's colour near (x, y).
bool beside_darker_stroke(const std::function<Color(int x, int y)>& pixel_at, int x, int y,
                          const StrokeColour& colour) {
  for (int dy = -kEdgeReach; dy <= kEdgeReach; ++dy) {
    for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx) {
      if (colour.is_beyond(pixel_at(x + dx, y + dy))) return true;
    }
  }
  return false;
}

// What a run of blends through (x, y) one way, (dx, dy), and back holds of the curve.
struct Profile {
  double total = 0;
  double strongest = 0;
};

Profile profile(const std::function<Color(int x, int y)>& pixel_at, int x, int y, int dx, int dy,
                const StrokeColour& colour) {
  Profile run;
  for (const int sign : {-1, 1}) {
    for (int step = sign < 0 ? 1 : 0; step <= kMostAcross; ++step) {
      const double share = colour.coverage(pixel_at(x + sign * step * dx, y + sign * step * dy));
      if (share <= 0) break;
      run.total += share;
      run.strongest = std::max(run.strongest, share);
    }
  }
  return run;
}

// The largest share of the curve a pixel near (x, y) holds.
double strongest_near(const std::function<Color(int x, int y)>& pixel_at, int x, int y,
                      const StrokeColour& colour) {
  double strongest = 0;
  for (int dy = -kEdgeReach; dy <= kEdgeReach; ++dy) {
    for (int dx = -kEdgeReach; dx <= kEdgeReach; ++dx) {
      strongest = std::max(strongest, colour.coverage(pixel_at(x + dx, y + dy)));
    }
  }
  return strongest;
}

// (x, y) lies in a stroke whose strongest pixel stays short of the curve's colour, yet too
// wide for a thin stroke of it: another, lighter stroke's core. The strongest is looked for
// all around: a run taken along a diagonal may pass between the pixels of a full core.
bool in_lighter_stroke(const std::function<Color(int x, int y)>& pixel_at, int x, int y,
                       const StrokeColour& colour) {
  // Across the stroke its run is the shortest of the four ways; thin strokes crossing, as
  // in a plus, run long two ways but not the others.
  Profile across = profile(pixel_at, x, y, 0, 1, colour);
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{1, 1}, std::pair{1, -1}}) {
    const Profile run = profile(pixel_at, x, y, dx, dy, colour);
    if (run.total < across.total) across = run;
  }
  const double strongest = std::max(across.strongest, strongest_near(pixel_at, x, y, colour));
  return strongest < 1.0 / kMostCoverage && across.total > kWidestThinStroke &&
         across.total > kThinStrokeSpread * strongest;
}

}  // namespace

Color StrokeView::pixel(const std::function<Color(int x, int y)>& pixel_at, int x, int y) const {
  const Color own = pixel_at(x, y);
  const Color curve = colour_.curve();
  const Color background = colour_.background();
  if (own == kNoColor || curve == kNoColor) return own;
  const double coverage = colour_.coverage(own);
  // A blend beside a darker stroke of the curve's hue is that stroke's edge; the curve's
  // own edges lie beside its core, which holds no more than its colour.
  if (coverage > 0 && beside_darker_stroke(pixel_at, x, y, colour_)) return background;
  if (coverage > 0 && coverage < 1.0 / kMostCoverage && in_lighter_stroke(pixel_at, x, y, colour_))
    return background;
  const Ycc along = offset(curve, background);
  // Luma tells nothing of a curve as light as the background.
  if (std::abs(along.luma) <= kBlendRounding) return own;
  // A faint blend with no fuller pixel of a stroke near is a grey line's, tinted with the
  // hue of a stroke some rows off by JPEG's spread of its chroma.
  if (coverage > 0 && coverage < kCore &&
      neighbourhood(pixel_at, x, y, colour_, along, false).core < kCore) {
    return background;
  }
  if (coverage > 0) return own;
  const Ycc off = offset(own, background);
  // The share of the stroke the pixel holds, told by its luma alone: a faint one lost in
  // the rounding tells nothing.
  const double share = off.luma / along.luma;
  if (share * std::abs(along.luma) <= kBlendRounding || share > kMostCoverage) return own;
  // The pixel's own chroma, what is left of it, still leans towards the curve's, with at
  // least half the least part that a stroke's neighbourhood keeps: a grey line that only
  // caught some chroma from a stroke nearby keeps less.
  const double chroma_length = std::hypot(along.blue, along.red);
  if (chroma_length > kBlendRounding) {
    const double own_chroma = split_chroma(off, along).share;
    if (own_chroma * chroma_length <= kBlendRounding || own_chroma < share * kLeastChromaKept / 2) {
      return own;
    }
  }
  // In a picture kept whole, a pixel beside another hue that is no blend of the curve is a
  // mixture of the two strokes' edges, never a washed one, and the other's pixels stay in.
  const Neighbourhood near = neighbourhood(pixel_at, x, y, colour_, along, lossy_copy_);
  // Beside another hue the pixel may be a mixture of the two strokes: its own chroma must
  // lie on the curve's.
  if (near.other_hue &&
      split_chroma(off, along).distance > kBlendRounding + colour_.tolerance() * share) {
    return own;
  }
  // A blend holds no more than the curve's colour: a darker pixel near is another stroke's,
  // of the same hue perhaps, whose faint edges would pass for this one's.
  if (near.darker) return own;
  // A light grid line that JPEG tinted with a stroke's chroma has no pixel of its core.
  if (near.core < kCore) return own;
  const Ycc& mean = near.mean;
  const double mean_share = mean.luma / along.luma;
  if (mean_share <= 0) return own;
  // The neighbourhood as a whole is a blend: its chroma lies on the curve's, each share of
  // the stroke its luma holds with at least what JPEG keeps of that share's chroma.
  const ChromaSplit chroma = split_chroma(mean, along);
  if (chroma.distance > kBlendRounding + colour_.tolerance() * mean_share) return own;
  if (chroma_length > kBlendRounding) {
    const double kept = chroma.share / mean_share;
    if (kept < kLeastChromaKept || kept > kMostCoverage) return own;
  }
  return blend(curve, background, std::min(share, 1.0));
}

Color StrokeViewCanvas::pixel(int x, int y) {
  return view_.pixel([this](int px, int py) { return canvas_.pixel(px, py); }, x, y);
}

}  // namespace trazel
