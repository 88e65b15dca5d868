#pragma once

#include <string>
#include <vector>

#include "figure/axes/axes_reader.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel {

// The texts of --x-tick, --y-tick and --point, as given.
struct CalibrationTexts {
  std::vector<std::string> x_ticks;
  std::vector<std::string> y_ticks;
  std::vector<std::string> points;
};

// Reads the ticks' lines, or the points' map, into the job, whose separator and scales are
// those given. `given` tells which of the frame's values were typed; `axes_auto` whether
// --axes auto was given. Throws UsageError naming the option.
void read_calibration(const CalibrationTexts& texts, const AxesRequest& given, bool axes_auto,
                      JobSettings& job);

}  // namespace trazel
