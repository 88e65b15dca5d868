#pragma once

#include <functional>
#include <vector>

#include "engine/mapping.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/series/pixel_box.h"
#include "figure/series/stroke_colour.h"
#include "tools/trazel-trace/series_job.h"

namespace trazel {

// What may hide a stretch of one series' line: the other series' strokes drawn over it, and
// boxes the trace leaves out, such as the legend's.
struct Covers {
  std::vector<StrokeColour> others;
  std::vector<PixelBox> boxes;
};

// A point's values at a column and row.
using ValuesAt = std::function<MappedPoint(double column, double row)>;

// The line's points, in column order, with what the covers hide filled in, every filled point
// flagged: each stretch between two pieces that something covers all the way, on the straight
// way across; and the stretch from the frame's edge to where the line emerges from under
// another series' stroke, along that stroke. A stretch over the background is a gap in the
// data and stays one.
std::vector<SeriesPoint> with_hidden_stretches(PictureCanvas& canvas, const StrokeColour& colour,
                                               const Covers& covers, const PlotFrame& frame,
                                               const std::vector<SeriesPoint>& points,
                                               const ValuesAt& values_at);

}  // namespace trazel
