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

// Whether a line, its points in column order, leaves room for a hidden stretch: a gap wider
// than its usual step, or an end short of the frame's edge by more than one.
bool may_hide_stretches(const std::vector<SeriesPoint>& points, const PlotFrame& frame);

// The line's points, in column order, with what the covers hide filled in, every filled point
// flagged: each stretch between two pieces that something covers all the way, on the straight
// way across; and the stretch from the frame's edge to where the line emerges from under
// another series' stroke, along that stroke. A stretch over the background is a gap in the
// data and stays one.
// `lossy` tells that the canvas shows a lossy copy (Bitmap::lossy), here and below.
std::vector<SeriesPoint> with_hidden_stretches(PictureCanvas& canvas, bool lossy,
                                               const StrokeColour& colour, const Covers& covers,
                                               const PlotFrame& frame,
                                               const std::vector<SeriesPoint>& points,
                                               const ValuesAt& values_at);

// The line's points, in column order, less each piece of them that shows only against other
// series' strokes: where two others cross, their blended pixels may pass for a third colour's,
// and a piece seen only there is no stretch of this line. A line seen nowhere else is kept.
std::vector<SeriesPoint> without_crossing_blends(PictureCanvas& canvas, bool lossy,
                                                 const StrokeColour& colour, const Covers& covers,
                                                 const PlotFrame& frame,
                                                 const std::vector<SeriesPoint>& points);

}  // namespace trazel
