#pragma once

#include <string_view>

namespace trazel {

// Reads the colour tolerance text like a number field, in percent. Throws
// read_number's Failure, or "La tolerancia debe estar entre 0 y 100".
double read_tolerance(std::string_view text, char separator);

}  // namespace trazel
