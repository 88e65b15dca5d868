#pragma once

#include <string_view>

namespace trazel {

// Reads a number field's text with the given decimal separator, in 80-bit
// extended precision. Throws Failure "'<text>' is not a valid floating point value".
long double read_number(std::string_view text, char separator);

}  // namespace trazel
