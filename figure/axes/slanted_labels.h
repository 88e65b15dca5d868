#pragma once

#include <optional>
#include <vector>

#include "figure/axes/axis_labels.h"

namespace trazel {

// The labels of the row nearest to the bottom edge (`nearest`, with the other glyphs of
// `usable` below it) where they are turned by 45 degrees, as spreadsheets set long ones: each
// label's glyphs lie along one diagonal, either way, and its picture is turned upright. The
// row is slanted where three labels of two glyphs or more, and all of them, line up along the
// diagonal to within a few degrees and none lies along the edge; nothing otherwise.
// A program hangs such a label on its point by the end nearest the edge, at that end's upper
// corner, its middle or its lower corner: `centre` is the middle, `end_spread` half the way
// between the corners along the edge.
std::optional<std::vector<EdgeLabel>> slanted_labels(const Glyphs& glyphs,
                                                     const std::vector<int>& nearest,
                                                     const std::vector<bool>& usable);

}  // namespace trazel
