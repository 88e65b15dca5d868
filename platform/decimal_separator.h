#pragma once

namespace trazel {

// The first character of the decimal symbol of the user's LC_NUMERIC locale, or
// '.' when it cannot be read or is not a single ASCII character.
char current_decimal_separator();

}  // namespace trazel
