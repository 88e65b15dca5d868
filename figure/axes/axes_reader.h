#pragma once

#include "figure/axes/axes_reading.h"
#include "figure/ocr/label_ocr.h"

namespace trazel {

// The values the user typed, or left to be read off the axes.
struct AxesRequest {
  NumberTexts texts;  // as given, or the defaults
  AxisScales scales;  // as given: a logarithmic axis is also found from its labels
  bool x0_given = false;
  bool dx_given = false;
  bool y0_given = false;
  bool dy_given = false;
  char separator = '.';
};

// Reads the tick labels along the frame's lower and left edges and fits each axis's
// pixel-to-value line. Throws Failure "Cannot read the horizontal axis; give --x0 and
// --dx" or "Cannot read the vertical axis; give --y0 and --dy".
AxesReading read_axes(PictureCanvas& canvas, int width, int height, const PlotFrame& frame,
                      const AxesRequest& request, LabelOcr& ocr);

}  // namespace trazel
