#pragma once

#include "engine/plot_frame.h"
#include "figure/plot_area/straighten.h"
#include "platform/bitmap.h"

namespace trazel {

// Carries the marks a job drew on a straightened picture onto the picture as given, each pixel
// of a mark where it lies there, and outlines the frame, turned as the picture is, in blue.
// `marked` is the straightened picture with the job's marks and `unmarked` the same before them.
void carry_marks(Bitmap& given, const Bitmap& marked, const Bitmap& unmarked,
                 const PlotFrame& frame, const Straightening& straightened);

}  // namespace trazel
