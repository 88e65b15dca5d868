#include "engine/tolerance.h"

#include "engine/failure.h"
#include "engine/number_reader.h"

namespace trazel {

double read_tolerance(std::string_view text, char separator) {
  const long double percent = read_number(text, separator);
  if (percent < 0 || percent > 100) {
    throw Failure("La tolerancia debe estar entre 0 y 100");
  }
  return static_cast<double>(percent);
}

}  // namespace trazel
