/*
 * Passes each libFuzzer input to check_tiff through run_check and returns its result.
 */
#include "fuzz/checks/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return trazel::fuzz::run_check(trazel::fuzz::check_tiff, data, size);
}
