#pragma once

#include <string>
#include <vector>

namespace trazel {

// A new empty folder for the files of a test or a benchmark, removed with everything in it
// when the object goes, whatever permissions the test left on it.
class ScratchFolder {
 public:
  enum class Access {
    Owner,     // under the system's temporary folder, for this user alone
    Everyone,  // under /tmp and open to every user, so that an unprivileged child can write
  };

  explicit ScratchFolder(Access access = Access::Owner);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& folder() const { return folder_; }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }

  // The names of the files in the folder, sorted.
  std::vector<std::string> file_names() const;

 private:
  std::string folder_;
};

// Whole files as bytes; each throws std::runtime_error when the file cannot be read or written.
std::string read_text(const std::string& path);
void write_text(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

}  // namespace trazel
