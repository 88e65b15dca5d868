#pragma once

#include "engine/color.h"

namespace trazel {

// A colour, or a difference of two, in JPEG's colour space (ITU-R BT.601 YCbCr).
struct Ycc {
  double luma = 0;
  double blue = 0;  // Cb
  double red = 0;   // Cr
};

// The least part of a stroke's chroma that a lossy copy keeps around it: subsampling halves a
// one-pixel stroke's chroma, and its coarse quantisation may take half the rest.
constexpr double kLeastChromaKept = 0.25;

// The colour's offset from another, in YCbCr.
Ycc offset(Color colour, Color from);

// The chroma of `off` along that of `along`, in shares of it, and the distance off that line.
struct ChromaSplit {
  double share = 0;
  double distance = 0;
};

ChromaSplit split_chroma(const Ycc& off, const Ycc& along);

// Whether `washed` is what a lossy copy leaves of `full`'s ink in a thinner stroke: the same
// luma, and a part of the same chroma, both from the background. JPEG keeps each pixel's luma
// but averages the chroma over 2 x 2 pixels, so a line a pixel or two wide loses much of its
// colour to the page around it while a marker or a thick line of the same ink keeps it.
bool washed_ink(Color washed, Color full, Color background);

}  // namespace trazel
