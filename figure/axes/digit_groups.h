#pragma once

#include <optional>

#include "figure/axes/label_glyphs.h"

namespace trazel {

// A number written with a space between its groups of digits ("1 000") is found as two
// labels, one per group: the first of one to three glyphs, the second of three, on one
// line and a space apart, narrower than the digits are tall. The two as one label, or
// nothing when they are no such pair (or either is negative).
std::optional<TickLabel> joined_digit_groups(const TickLabel& first, const TickLabel& second);

}  // namespace trazel
