#pragma once

#include <vector>

#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/axes/axis_ticks.h"
#include "figure/ocr/label_ocr.h"

namespace trazel {

// Whether an axis carries a note of a factor or an offset that its labels leave out:
// matplotlib writes "1e6" or "+1e3" above the left (or right) axis's top end and past the
// horizontal axis's labels at its right end, Octave "×10^6" above the left axis. Read from its
// labels alone, such an axis comes out that factor or offset wrong, so it is not read. The note is
// a short text that reads as a number, set against the axis's end, where a title (centred, or as
// long as words are) does not stand.
bool has_scale_note(PictureCanvas& canvas, int width, int height, const PlotFrame& frame,
                    const AxisPlace& place, const std::vector<AxisTick>& ticks, LabelOcr& ocr);

}  // namespace trazel
