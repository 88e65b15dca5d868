#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "engine/failure.h"
#include "engine/point_list.h"

namespace trazel {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinksFollowed = 40;
constexpr int kTemporaryNameAttempts = 100;
constexpr mode_t kPermissionBits = 07777;

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }

  bool valid() const { return fd_ >= 0; }
  int get() const { return fd_; }

  // A close can report a failed write that the writes themselves did not.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// A write beyond the file size limit must fail like a full disk instead of ending the
// program, so SIGXFSZ is held back while writing and then discarded.
class FileSizeSignalHeld {
 public:
  FileSizeSignalHeld() {
    sigemptyset(&signal_);
    sigaddset(&signal_, SIGXFSZ);
    pthread_sigmask(SIG_BLOCK, &signal_, &previous_mask_);
  }
  FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
  FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;
  ~FileSizeSignalHeld() {
    if (!sigismember(&previous_mask_, SIGXFSZ)) {
      const timespec no_wait{};
      while (sigtimedwait(&signal_, nullptr, &no_wait) == SIGXFSZ) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
  }

 private:
  sigset_t signal_;
  sigset_t previous_mask_;
};

bool write_all(int fd, std::string_view bytes) {
  const FileSizeSignalHeld held;
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Pipes and devices cannot be synchronised; that is no failure.
bool flush_to_disk(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

// The file a path names once its symbolic links are followed, dangling ones included.
std::optional<fs::path> resolve_links(fs::path path) {
  for (int i = 0; i < kMostLinksFollowed; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

fs::path folder_of(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// A new file beside the target, so that renaming it over the target stays on one file system.
// Created with the usual permissions of a new file; removed again unless kept.
class TemporaryFile {
 public:
  static std::optional<TemporaryFile> create_beside(const fs::path& target, int& error) {
    const fs::path folder = folder_of(target);
    std::random_device random;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      char name[32];
      std::snprintf(name, sizeof name, ".trazel-%08x.tmp", static_cast<unsigned>(random()));
      fs::path path = folder / name;
      const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0) return TemporaryFile(std::move(path), FileDescriptor(fd));
      error = errno;
      if (error != EEXIST) break;
    }
    return std::nullopt;
  }

  TemporaryFile(TemporaryFile&& other) noexcept
      : path_(std::move(other.path_)),
        fd_(std::move(other.fd_)),
        kept_(std::exchange(other.kept_, true)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!kept_) ::unlink(path_.c_str());
  }

  const fs::path& path() const { return path_; }
  FileDescriptor& fd() { return fd_; }
  void keep() { kept_ = true; }

 private:
  TemporaryFile(fs::path path, FileDescriptor fd) : path_(std::move(path)), fd_(std::move(fd)) {}

  fs::path path_;
  FileDescriptor fd_;
  bool kept_ = false;
};

class PointListWriter {
 public:
  PointListWriter(const PointList& list, const std::string& path)
      : text_(list.text()), path_as_passed_(path) {}

  void save() {
    const std::optional<fs::path> target = resolve_links(path_as_passed_);
    if (!target || !target->has_filename()) throw cannot_create();
    struct stat existing {};
    const bool exists = ::stat(target->c_str(), &existing) == 0;
    // Devices and pipes are written to, never replaced.
    if (exists && !S_ISREG(existing.st_mode)) {
      write_in_place(*target);
      return;
    }
    // A file that may not be written must not be replaced either.
    if (exists && !FileDescriptor(::open(target->c_str(), O_WRONLY | O_CLOEXEC)).valid()) {
      throw cannot_create();
    }

    int error = 0;
    std::optional<TemporaryFile> temporary = TemporaryFile::create_beside(*target, error);
    if (!temporary) {
      // A folder closed to new files still lets a writable file be rewritten.
      if (!exists || (error != EACCES && error != EPERM)) throw cannot_create();
      write_in_place(*target);
      return;
    }
    if (exists && ::fchmod(temporary->fd().get(), existing.st_mode & kPermissionBits) != 0) {
      throw cannot_create();
    }
    write_and_close(temporary->fd());
    if (::rename(temporary->path().c_str(), target->c_str()) == 0) {
      temporary->keep();
      sync_folder_of(*target);
      return;
    }
    // The target is a mount point of its own, as a file mounted into a container.
    if (!exists || (errno != EXDEV && errno != EBUSY)) throw cannot_create();
    write_in_place(*target);
  }

 private:
  Failure cannot_create() const { return Failure("Cannot create file " + path_as_passed_); }

  // A failure here leaves the file with what was written so far.
  void write_in_place(const fs::path& target) {
    FileDescriptor fd(::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid()) throw cannot_create();
    write_and_close(fd);
  }

  void write_and_close(FileDescriptor& fd) {
    if (!write_all(fd.get(), text_) || !flush_to_disk(fd.get()) || !fd.close()) {
      throw Failure("Stream write error");
    }
  }

  // Makes the rename itself last; the content is safe on disk already.
  static void sync_folder_of(const fs::path& target) {
    const FileDescriptor fd(::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) ::fsync(fd.get());
  }

  std::string text_;
  std::string path_as_passed_;
};

}  // namespace

void save_point_list(const PointList& list, const std::string& path) {
  PointListWriter(list, path).save();
}

}  // namespace trazel
