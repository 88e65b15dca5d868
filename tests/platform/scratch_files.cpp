/*
 * Reads and writes whole files in binary mode, so the bytes pass unchanged, and makes and removes
 * temporary folders.
 */
#include "tests/platform/scratch_files.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace trazel {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::path make_open_folder() {
  char name[] = "/tmp/trazel-save-XXXXXX";
  if (mkdtemp(name) == nullptr) throw std::runtime_error("cannot make a folder in /tmp");
  // mkdtemp creates the folder with mode 0700, so the other users' rights have to be added
  // afterwards.
  fs::permissions(name, fs::perms::all);
  return name;
}

void remove_folder(const fs::path& folder) {
  std::error_code ignored;
  // Deleting entries needs write and search rights on their folder.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(folder, ignored);
}

}  // namespace trazel
