#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace trazel {

// A file's new content, written beside it and moved into place only by commit(),
// so that a job failing in between leaves the file as it was.
class PendingFile {
 public:
  // Throws Failure "Cannot create file <path>" or "Stream write error".
  PendingFile(std::string path, std::span<const std::uint8_t> bytes);
  ~PendingFile();

  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Throws Failure "Cannot create file <path>".
  void commit();

 private:
  std::string path_;         // as given, for the messages
  std::string destination_;  // the file replaced, a link followed
  std::string temporary_path_;
  bool committed_ = false;
};

}  // namespace trazel
