/*
 * Replaces a file in two steps, so that its old content stays until the new is complete. The
 * constructor writes the bytes to a temporary file beside the destination, and commit renames that
 * over it. A file never committed is removed by the destructor.
 */
#include "tools/trazel-trace/pending_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/failure.h"

namespace trazel {
namespace {

// A symbolic link keeps pointing at the file it named: its target is replaced.
std::string followed_path(const std::string& path) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char target[PATH_MAX];
  return realpath(path.c_str(), target) != nullptr ? std::string(target) : path;
}

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// An existing file keeps its permission bits; a new one gets those the umask allows.
mode_t mode_for(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) return info.st_mode & 07777;
  // The umask can be read only by setting it, so it is put back at once; 022 gives a new file
  // 0644.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool write_all(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    // A signal before any byte went out is no failure; a short write goes on with the rest.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes = bytes.subspan(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

PendingFile::PendingFile(std::string path, std::span<const std::uint8_t> bytes)
    : path_(std::move(path)), destination_(followed_path(path_)) {
  // A file that may not be written is not replaced behind its owner's back.
  if (access(destination_.c_str(), F_OK) == 0 && access(destination_.c_str(), W_OK) != 0) {
    throw Failure("Cannot create file " + path_);
  }
  const std::string name = destination_.substr(destination_.rfind('/') + 1);
  // The same folder keeps the rename within one file system: out/a.csv is written as
  // out/.a.csv.XXXXXX, its last six characters filled in by mkstemp.
  const std::string pattern = folder_of(destination_) + "/." + name + ".XXXXXX";
  std::vector<char> writable(pattern.begin(), pattern.end());
  writable.push_back('\0');
  const int fd = mkstemp(writable.data());
  if (fd < 0) throw Failure("Cannot create file " + path_);
  temporary_path_ = writable.data();

  // mkstemp opens the file to its owner alone, hence the fchmod.
  const bool written =
      write_all(fd, bytes) && fchmod(fd, mode_for(destination_)) == 0 && fsync(fd) == 0;
  const bool closed = close(fd) == 0;
  if (!written || !closed) {
    // The destructor does not run when the constructor throws, so the temporary file is removed
    // here.
    unlink(temporary_path_.c_str());
    throw Failure("Stream write error");
  }
}

PendingFile::~PendingFile() {
  if (!committed_) unlink(temporary_path_.c_str());
}

void PendingFile::commit() {
  // After a failed rename committed_ stays false, and the destructor clears the temporary file
  // away.
  if (rename(temporary_path_.c_str(), destination_.c_str()) != 0) {
    throw Failure("Cannot create file " + path_);
  }
  committed_ = true;
}

}  // namespace trazel
