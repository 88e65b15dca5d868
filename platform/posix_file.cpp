/*
 * Wraps descriptors, whole reads and writes, syncing and link resolution over POSIX calls. Failed
 * system calls come back as false or an empty optional, leaving the caller to choose the error.
 * Reads and writes retry when a signal interrupts them.
 */
#include "platform/posix_file.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace trazel {
namespace {

namespace fs = std::filesystem;

constexpr int kMostLinksFollowed = 40;

// A write beyond the file size limit or into a pipe nobody reads must fail like a full
// disk instead of ending the program, so those signals are held back while writing and
// then discarded.
class WriteSignalsHeld {
 public:
  WriteSignalsHeld() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGXFSZ);
    sigaddset(&signals_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &signals_, &previous_mask_);
  }
  WriteSignalsHeld(const WriteSignalsHeld&) = delete;
  WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;
  ~WriteSignalsHeld() {
    sigset_t discarded;
    sigemptyset(&discarded);
    for (const int signal : {SIGXFSZ, SIGPIPE}) {
      // A signal the caller had already blocked may have been pending before the write, so it is
      // left for the caller.
      if (!sigismember(&previous_mask_, signal)) sigaddset(&discarded, signal);
    }
    const timespec no_wait{};
    // Must run before the old mask returns: a SIGPIPE still pending would be delivered on
    // unblocking and by default end the program.
    while (sigtimedwait(&discarded, nullptr, &no_wait) > 0) {
    }
    pthread_sigmask(SIG_SETMASK, &previous_mask_, nullptr);
  }

 private:
  sigset_t signals_;
  sigset_t previous_mask_;
};

}  // namespace

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

// The member is cleared before the result is known, so the destructor never closes the same number
// twice, even after a failed close.
bool FileDescriptor::close() { return ::close(std::exchange(fd_, -1)) == 0; }

bool write_all(int fd, std::string_view bytes, std::size_t& written, std::optional<off_t> offset) {
  const WriteSignalsHeld held;
  written = 0;
  while (written < bytes.size()) {
    // A call may take only part: after 4096 of 10000 bytes, the next round offers the remaining
    // 5904, at offset + 4096 when one is given.
    const std::string_view rest = bytes.substr(written);
    const ssize_t n =
        offset ? ::pwrite(fd, rest.data(), rest.size(), *offset + static_cast<off_t>(written))
               : ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as failure too, or the loop could spin without progress.
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> read_all(int fd) {
  std::string content;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return content;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

bool flush_to_disk(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

std::optional<fs::path> resolve_links(fs::path path) {
  // The bound makes links that point at each other end in nullopt.
  for (int i = 0; i < kMostLinksFollowed; ++i) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return std::nullopt;
    // A relative target counts from the link's own folder: /a/link to ../b/f becomes /a/../b/f.
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

fs::path folder_of(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

}  // namespace trazel
