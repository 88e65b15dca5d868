#pragma once

#include <string_view>

#include "engine/extended.h"

namespace trazel {

// Reads a number field's text with the given decimal separator, in the extended type Real
// (built for SoftExtended, and for X87Extended on x86). Throws Failure
// "'<text>' is not a valid floating point value".
template <class Real>
Real read_number_as(std::string_view text, char separator);

inline Extended read_number(std::string_view text, char separator) {
  return read_number_as<Extended>(text, separator);
}

}  // namespace trazel
