#include "platform/safe_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <random>
#include <utility>

#include "engine/failure.h"
#include "platform/posix_file.h"

namespace trazel {

namespace fs = std::filesystem;

// One target on its way from staging to its place.
class OutputFiles::Output {
 public:
  // Outputs whose commit is the likeliest to fail go first, those that cannot be undone last.
  enum class Turn { Rewritten, Replaced, Streamed };

  explicit Output(std::string bytes) : bytes_(std::move(bytes)) {}
  virtual ~Output() = default;
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  virtual Turn turn() const = 0;
  // Everything that can fail before any target changes.
  virtual void stage() {}
  // On a failure the target is left as it was.
  virtual void commit() = 0;
  // Puts back what the target held before its commit.
  virtual void undo() {}

 protected:
  const std::string bytes_;
};

namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;

using Output = OutputFiles::Output;

Failure cannot_create(const std::string& path) {
  return Failure(FailureCode::CannotCreateFile, {path});
}
Failure write_error() { return Failure(FailureCode::StreamWriteError); }

// Root passes every permission check, so the write bits decide first.
bool may_write(const fs::path& path, const struct stat& info, int access = W_OK) {
  return (info.st_mode & kWriteBits) != 0 &&
         ::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0;
}

bool swap_names(const fs::path& a, const fs::path& b) {
  return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// Makes a rename last; the content is safe on disk already.
void sync_folder(const fs::path& folder) {
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.valid()) ::fsync(fd.get());
}

// A regular file, or a new one, replaced by a copy staged beside it so that the rename
// stays on one file system. An existing file is swapped with the copy, which then holds
// the old content until the undo is no longer needed.
class ReplacedFile : public Output {
 public:
  ReplacedFile(std::string path, fs::path target, std::string bytes,
               std::optional<mode_t> existing_mode)
      : Output(std::move(bytes)),
        path_(std::move(path)),
        target_(std::move(target)),
        existing_mode_(existing_mode) {}
  ~ReplacedFile() override {
    if (state_ != State::Renamed && !temporary_.empty()) ::unlink(temporary_.c_str());
  }

  Turn turn() const override { return Turn::Replaced; }

  void stage() override {
    FileDescriptor fd = create_temporary();
    if (existing_mode_ && ::fchmod(fd.get(), *existing_mode_) != 0) throw cannot_create(path_);
    std::size_t written = 0;
    if (!write_all(fd.get(), bytes_, written) || !flush_to_disk(fd.get()) || !fd.close()) {
      throw write_error();
    }
  }

  void commit() override {
    if (existing_mode_) {
      if (swap_names(temporary_, target_)) {
        state_ = State::Exchanged;
        sync_folder(folder_of(target_));
        return;
      }
      // A file system that cannot swap two names still renames; the old content then has no
      // way back.
      if (errno != EINVAL && errno != EOPNOTSUPP && errno != ENOSYS) throw cannot_create(path_);
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) throw cannot_create(path_);
    state_ = State::Renamed;
    sync_folder(folder_of(target_));
  }

  void undo() override {
    if (state_ == State::Exchanged && swap_names(temporary_, target_)) {
      state_ = State::Staged;
    } else if (state_ == State::Renamed && !existing_mode_) {
      ::unlink(target_.c_str());
    }
  }

 private:
  enum class State { Staged, Exchanged, Renamed };

  FileDescriptor create_temporary() {
    std::random_device random;
    for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
      char name[32];
      std::snprintf(name, sizeof name, ".trazel-%08x.tmp", static_cast<unsigned>(random()));
      const fs::path path = folder_of(target_) / name;
      FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
      if (fd.valid()) {
        temporary_ = path;
        return fd;
      }
      if (errno != EEXIST) break;
    }
    throw cannot_create(path_);
  }

  std::string path_;
  fs::path target_;
  std::optional<mode_t> existing_mode_;
  fs::path temporary_;
  State state_ = State::Staged;
};

// A regular file that cannot be replaced, written over in place. Its old content is read
// first, and on a failure the part written over gets it back.
class RewrittenFile : public Output {
 public:
  RewrittenFile(std::string path, fs::path target, std::string bytes)
      : Output(std::move(bytes)), path_(std::move(path)), target_(std::move(target)) {}

  Turn turn() const override { return Turn::Rewritten; }

  // A file whose old content cannot be read could not be restored: it is refused.
  void stage() override {
    fd_ = FileDescriptor(::open(target_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC));
    if (!fd_.valid()) throw cannot_create(path_);
    std::optional<std::string> old = read_all(fd_.get());
    if (!old) throw cannot_create(path_);
    old_ = std::move(*old);
  }

  void commit() override {
    std::size_t written = 0;
    bool done = write_all(fd_.get(), bytes_, written, 0);
    changed_ = written;
    if (done && bytes_.size() < old_.size()) {
      changed_ = old_.size();  // the old tail goes
      done = ::ftruncate(fd_.get(), static_cast<off_t>(bytes_.size())) == 0;
    }
    if (!done || !flush_to_disk(fd_.get())) {
      undo();
      throw write_error();
    }
    changed_ = std::max(bytes_.size(), old_.size());
  }

  // Only the bytes written over are written back, so a limit that stopped the new
  // content does not stop the old one.
  void undo() override {
    std::size_t written = 0;
    write_all(fd_.get(), std::string_view(old_).substr(0, changed_), written, 0);
    if (::ftruncate(fd_.get(), static_cast<off_t>(old_.size())) == 0) flush_to_disk(fd_.get());
  }

 private:
  std::string path_;
  fs::path target_;
  FileDescriptor fd_;
  std::string old_;
  std::size_t changed_ = 0;  // how many leading bytes may differ from old_
};

// A device or a pipe, opened and written at its turn; what it received cannot be taken back.
class StreamedOutput : public Output {
 public:
  StreamedOutput(std::string path, fs::path target, std::string bytes)
      : Output(std::move(bytes)), path_(std::move(path)), target_(std::move(target)) {}
  StreamedOutput(int fd, std::string bytes) : Output(std::move(bytes)), open_stream_(fd) {}

  Turn turn() const override { return Turn::Streamed; }

  void commit() override {
    FileDescriptor opened;
    int fd = open_stream_;
    if (!target_.empty()) {
      opened = FileDescriptor(::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
      if (!opened.valid()) throw cannot_create(path_);
      fd = opened.get();
    }
    std::size_t written = 0;
    if (!write_all(fd, bytes_, written) || (opened.valid() && !opened.close())) {
      throw write_error();
    }
  }

 private:
  std::string path_;
  fs::path target_;
  int open_stream_ = -1;
};

bool takes_new_files(const fs::path& folder, const struct stat& info) {
  return S_ISDIR(info.st_mode) && may_write(folder, info, W_OK | X_OK);
}

}  // namespace

OutputFiles::OutputFiles() = default;
OutputFiles::~OutputFiles() = default;

void OutputFiles::add(const std::string& path, std::string bytes) {
  // The kernel follows links that name no path, such as /dev/stdout on a pipe.
  struct stat stream {};
  if (::stat(path.c_str(), &stream) == 0 && !S_ISREG(stream.st_mode) && !S_ISDIR(stream.st_mode)) {
    if (!may_write(path, stream)) throw cannot_create(path);
    outputs_.push_back(std::make_unique<StreamedOutput>(path, path, std::move(bytes)));
    return;
  }
  const std::optional<fs::path> target = resolve_links(path);
  if (!target || !target->has_filename()) throw cannot_create(path);
  struct stat folder {};
  const bool folder_takes_files = ::stat(folder_of(*target).c_str(), &folder) == 0 &&
                                  takes_new_files(folder_of(*target), folder);

  struct stat existing {};
  if (::stat(target->c_str(), &existing) != 0) {
    if (errno != ENOENT || !folder_takes_files) throw cannot_create(path);
    outputs_.push_back(
        std::make_unique<ReplacedFile>(path, *target, std::move(bytes), std::nullopt));
    return;
  }
  if (!S_ISREG(existing.st_mode) || !may_write(*target, existing)) throw cannot_create(path);
  if (folder_takes_files && existing.st_uid == ::geteuid() && existing.st_dev == folder.st_dev) {
    // A file of another user keeps its owner, and one mounted on its own cannot be renamed over.
    outputs_.push_back(std::make_unique<ReplacedFile>(path, *target, std::move(bytes),
                                                      existing.st_mode & kPermissionBits));
  } else {
    outputs_.push_back(std::make_unique<RewrittenFile>(path, *target, std::move(bytes)));
  }
}

void OutputFiles::add_stream(int fd, std::string bytes) {
  outputs_.push_back(std::make_unique<StreamedOutput>(fd, std::move(bytes)));
}

void OutputFiles::commit() {
  // Whatever happens, the staged copies go with these.
  const std::vector<std::unique_ptr<Output>> outputs = std::exchange(outputs_, {});
  std::vector<Output*> in_turn;
  in_turn.reserve(outputs.size());
  for (const auto& output : outputs) in_turn.push_back(output.get());
  std::stable_sort(in_turn.begin(), in_turn.end(),
                   [](const Output* a, const Output* b) { return a->turn() < b->turn(); });
  for (Output* output : in_turn) output->stage();
  std::size_t committed = 0;
  try {
    for (; committed < in_turn.size(); ++committed) in_turn[committed]->commit();
  } catch (...) {
    while (committed > 0) in_turn[--committed]->undo();
    throw;
  }
}

void write_file_safely(const std::string& path, std::string bytes) {
  OutputFiles files;
  files.add(path, std::move(bytes));
  files.commit();
}

}  // namespace trazel
