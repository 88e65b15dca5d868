/*
 * Replays the stored inputs of several fuzz targets as one parameterized GoogleTest suite. Each
 * table row pairs a folder name with its check function, and the test body hands both to
 * replay_inputs, so a new target needs a row here and at least one seed file.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/extended.h"
#include "fuzz/checks/checks.h"
#include "tests/fuzz_replay/replay.h"

namespace trazel::fuzz {
namespace {

struct FuzzTarget {
  const char* name;
  void (*check)(FuzzInput);
};

void PrintTo(const FuzzTarget& target, std::ostream* out) { *out << target.name; }

class FuzzReplay : public testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzReplay, EveryKeptInputHoldsTheTargetsProperties) {
  replay_inputs(GetParam().name, GetParam().check);
}

const FuzzTarget kTargets[] = {
    {"fuzz_bmp", check_bmp},
    {"fuzz_jpeg", check_jpeg},
    {"fuzz_gif", check_gif},
    {"fuzz_tiff", check_tiff},
    {"fuzz_webp", check_webp},
    {"fuzz_read_number", check_read_number},
    {"fuzz_format_value", check_format_value},
    {"fuzz_tracer", check_tracer},
#ifdef TRAZEL_HAS_X87
    {"fuzz_extended", check_extended},
#endif
};

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                           // GoogleTest accepts only letters, digits and underscores here, and
                           // each name must be unique.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trazel::fuzz
