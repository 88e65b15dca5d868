#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace trazel {

// An open file descriptor, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }

  // A close can report a failed write that the writes themselves did not.
  bool close();

 private:
  int fd_;
};

// Writes every byte at the descriptor's position, or at offset when one is given, and
// counts in written how many got there. A full disk, a file size limit or a closed pipe
// make it fail, never end the program.
bool write_all(int fd, std::string_view bytes, std::size_t& written,
               std::optional<off_t> offset = std::nullopt);

// The whole content of a file open for reading.
std::optional<std::string> read_all(int fd);

// Pipes and devices cannot be synchronised; that is no failure.
bool flush_to_disk(int fd);

// The file a path names once its symbolic links are followed, dangling ones included.
std::optional<std::filesystem::path> resolve_links(std::filesystem::path path);

std::filesystem::path folder_of(const std::filesystem::path& file);

}  // namespace trazel
