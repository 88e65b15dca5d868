#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/color.h"

namespace trazel {

// "RRGGBB" or "#RRGGBB", hex digits in either case; nothing for any other text.
std::optional<Color> read_colour_text(std::string_view text);

// "#RRGGBB" in upper-case digits.
std::string colour_text(Color colour);

}  // namespace trazel
