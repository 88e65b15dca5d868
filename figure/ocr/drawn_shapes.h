#pragma once

#include <string_view>

namespace trazel {

// The most separate shapes the characters of a UTF-8 text may be drawn with: '%' three,
// 'i', 'j', 'µ', ':' and ';' two, every other character one. A text read off a picture with
// more glyphs than that lost some of them.
int most_drawn_shapes(std::string_view text);

}  // namespace trazel
