#pragma once

#include <vector>

#include "engine/job.h"
#include "engine/plot_frame.h"

namespace trazel {

// Whether most of a trace's points lie on the frame's lines or just inside them: a curve
// drawn in a grey that the frame's blurred lines pass through is lost for the frame, and the
// trace then runs along an edge. Such a trace is no reading of the curve.
bool runs_along_frame(const std::vector<TracedPoint>& points, const PlotFrame& frame);

}  // namespace trazel
