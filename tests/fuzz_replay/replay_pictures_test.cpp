/*
 * Replays the stored fuzz_pictures inputs through check_pictures as a single GoogleTest case.
 */
#include <gtest/gtest.h>

#include "fuzz/checks/checks.h"
#include "tests/fuzz_replay/replay.h"

namespace trazel::fuzz {
namespace {

TEST(FuzzReplay, EveryKeptPictureFileHoldsTheRegistrysProperties) {
  replay_inputs("fuzz_pictures", check_pictures);
}

}  // namespace
}  // namespace trazel::fuzz
