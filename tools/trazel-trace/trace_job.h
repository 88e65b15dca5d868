#pragma once

#include <optional>
#include <string>

#include "engine/mapping.h"
#include "engine/pixel_point.h"
#include "engine/point_list.h"
#include "platform/bitmap.h"

namespace trazel {

// What the user would click and type in the window for one job.
struct JobSettings {
  PixelPoint upper;
  PixelPoint lower;
  PixelPoint start;
  std::optional<PixelPoint> eyedropper;
  NumberTexts texts;
  std::string tolerance = "5";
  char separator = '.';
};

// Runs the window's job on the picture: the three clicks after "Referencias", the
// optional eyedropper click, then the trace with its point list. The markers are
// drawn into the picture. Throws Failure with the message the window would show.
PointList run_trace_job(Bitmap& picture, const JobSettings& settings);

}  // namespace trazel
