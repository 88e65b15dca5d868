#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "figure/series/line_style.h"
#include "figure/series/pixel_box.h"
#include "figure/series/stroke_colour.h"

namespace trazel {

// The style of each of one legend's line samples, drawn in one colour: all are drawn as long,
// so a sample whose ink runs across that whole length is solid, and one with gaps in it, or
// that stops short, is broken. Nothing for a sample that is neither surely.
std::vector<std::optional<LineStyle>> sample_styles(PictureCanvas& canvas,
                                                    const std::vector<PixelBox>& swatches,
                                                    const StrokeColour& colour);

// Which line each sample shows: the one of its style, when every line's style is shown by
// exactly one sample; nothing otherwise.
std::optional<std::vector<std::size_t>> lines_of_samples(
    const std::vector<LineStyle>& lines, const std::vector<std::optional<LineStyle>>& samples);

}  // namespace trazel
