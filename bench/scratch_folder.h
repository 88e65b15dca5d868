#pragma once

#include "tests/support/scratch_folder.h"

namespace trazel::bench {

// The folder of the files that the benchmarks generate; gone when the program ends.
ScratchFolder& bench_folder();

}  // namespace trazel::bench
