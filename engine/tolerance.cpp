/*
 * Checks the percentage in extended precision before narrowing it, so a value barely above 100
 * cannot round into range first.
 */
#include "engine/tolerance.h"

#include "engine/failure.h"
#include "engine/number_reader.h"

namespace trazel {

double read_tolerance(std::string_view text, char separator) {
  const Extended percent = read_number(text, separator);
  if (percent < Extended() || percent > Extended::from_integer(100)) {
    throw Failure(FailureCode::ToleranceOutOfRange);
  }
  return percent.to_double();
}

}  // namespace trazel
