#include "bench/scratch_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/failure.h"

namespace trazel::bench {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "trazel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw Failure("Cannot create a folder from " + pattern);
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScratchFolder& bench_folder() {
  static ScratchFolder folder;
  return folder;
}

}  // namespace trazel::bench
