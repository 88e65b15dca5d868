/*
 * Ties a temporary folder's life to an object and gives tests whole-file reading and writing that
 * throw on failure. The constructor makes the folder under a unique name, and the destructor
 * deletes it with its contents.
 */
#include "tests/support/scratch_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace trazel {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(Access access) {
  const fs::path parent = access == Access::Everyone ? fs::path("/tmp") : fs::temp_directory_path();
  std::string pattern = (parent / "trazel-scratch-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern becomes the folder's real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
  folder_ = pattern;
  if (access == Access::Everyone) fs::permissions(folder_, fs::perms::all);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // Errors are dropped here and below, because an exception leaving a destructor would end the
  // program.
  fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder_, ignored);
}

std::vector<std::string> ScratchFolder::file_names() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void write_text(const std::string& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
  // Flushing first brings out errors of buffered writes, which the stream's destructor would
  // swallow; a failed open shows here too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

bool file_exists(const std::string& path) { return fs::exists(path); }

}  // namespace trazel
