#pragma once

#include <string>

#include "fuzz/checks/property.h"

namespace trazel::fuzz {

// Runs every file of fuzz/corpus/<target>/ and fuzz/regressions/<target>/ through check,
// expecting no property to break and nothing else to escape.
void replay_inputs(const std::string& target, void (*check)(FuzzInput));

}  // namespace trazel::fuzz
