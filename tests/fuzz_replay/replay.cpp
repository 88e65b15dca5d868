/*
 * Feeds stored fuzz inputs from the source tree to a check function inside an ordinary GoogleTest
 * run. The seeds of a target come first, then its regressions, each group in path order. Each file
 * is read whole and passed on, and an escaping exception fails the test without stopping the rest.
 */
#include "tests/fuzz_replay/replay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace trazel::fuzz {
namespace {

const std::filesystem::path kFuzzFolder = std::filesystem::path(TRAZEL_SOURCE_DIR) / "fuzz";

std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  // A folder that does not exist counts as empty, so a target may have no regressions folder.
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting makes runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> bytes_of(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

}  // namespace

void replay_inputs(const std::string& target, void (*check)(FuzzInput)) {
  std::vector<std::filesystem::path> inputs = files_in(kFuzzFolder / "corpus" / target);
  // A missing seed folder would make the replay pass without running anything.
  ASSERT_FALSE(inputs.empty()) << "no seeds in fuzz/corpus/" << target;
  const std::vector<std::filesystem::path> regressions =
      files_in(kFuzzFolder / "regressions" / target);
  inputs.insert(inputs.end(), regressions.begin(), regressions.end());

  for (const std::filesystem::path& input : inputs) {
    SCOPED_TRACE(input.string());
    const std::vector<std::uint8_t> bytes = bytes_of(input);
    EXPECT_NO_THROW(check(bytes));
  }
}

}  // namespace trazel::fuzz
