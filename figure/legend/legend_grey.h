#pragma once

#include <vector>

#include "engine/color.h"
#include "figure/legend/legend_pixels.h"
#include "figure/legend/legend_swatches.h"

namespace trazel {

// The swatches drawn in black or grey, which text shares: a straight thin run (solid, dashed
// or dotted, maybe with markers on it) along one row, or a single symbol. Glyphs pass as
// symbols here; whether one is a swatch or a letter of a word shows only beside it.
std::vector<Swatch> find_grey_swatches(const LegendPixels& pixels, Color background, int longest);

}  // namespace trazel
