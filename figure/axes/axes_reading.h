#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/log_axes.h"
#include "engine/mapping.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/axes/axis_fit.h"

namespace trazel {

// What was read off one axis: every tick found and the line fitted through those kept.
struct AxisReading {
  std::vector<TickReading> ticks;
  AxisLine line;
};

// The frame's values read off its axes, with those given on the command line in their
// place; an axis whose values were both given is not read.
struct AxesReading {
  NumberTexts texts;
  AxisScales scales;
  std::optional<AxisReading> horizontal;
  std::optional<AxisReading> vertical;
};

// Reads the axes of the picture along the frame, before anything is drawn on it.
using AxesReader = std::function<AxesReading(PictureCanvas& canvas, const PlotFrame& frame)>;

}  // namespace trazel
