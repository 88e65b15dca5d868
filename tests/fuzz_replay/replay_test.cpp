#include <gtest/gtest.h>

#include <ostream>
#include <string>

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

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay,
                         testing::Values(FuzzTarget{"fuzz_bmp", check_bmp},
                                         FuzzTarget{"fuzz_jpeg", check_jpeg},
                                         FuzzTarget{"fuzz_read_number", check_read_number},
                                         FuzzTarget{"fuzz_format_value", check_format_value},
                                         FuzzTarget{"fuzz_tracer", check_tracer}),
                         [](const testing::TestParamInfo<FuzzTarget>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace trazel::fuzz
