#pragma once

#include <functional>
#include <optional>
#include <unordered_set>

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "engine/pixel_point.h"
#include "engine/plot_frame.h"

namespace trazel {

// Where a trace of the curve may start without a click: in the leftmost column inside
// the frame that holds a pixel passing is_curve, the lowest such pixel, as the trace
// itself would take it, leaving out a legend's samples of the curve drawn inside the frame
// (short flat strokes with their names beside them). Nothing when no pixel inside the frame
// passes.
std::optional<PixelPoint> first_curve_pixel(PictureCanvas& canvas, const PlotFrame& frame,
                                            const std::function<bool(Color)>& is_curve);

// The pixels of every legend's sample of the curve inside the frame, as keys
// y * (frame.lower.x + 1) + x. The trace's window, wide once the curve was lost for a while,
// would take a sample below the curve for it.
std::unordered_set<long> legend_samples(PictureCanvas& canvas, const PlotFrame& frame,
                                        const std::function<bool(Color)>& is_curve);

}  // namespace trazel
