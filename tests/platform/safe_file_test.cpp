/*
 * Checks that write_file_safely and OutputFiles leave each target either fully written or as it
 * was. One large table crosses kinds of target with permissions and a simulated full disk; for
 * each row a folder is built, the write runs in a child under a chosen user, and the parent
 * compares message, folder listing, piped bytes, mode and owner. The later tests cover a file
 * system that is really full, and several outputs committed together, where one failure must undo
 * the others. Results travel from the child as text, which is why exceptions are turned into
 * strings first.
 */
#include "platform/safe_file.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "tests/platform/child_process.h"
#include "tests/support/scratch_folder.h"

namespace trazel {
namespace {

namespace fs = std::filesystem;

// 54 bytes in four lines, a length that lies between those of the two old contents.
const std::string kNew = "9.315\t2.350\r\n9.758\t2.400\r\n10.202\t2.667\r\n10.645\t2.700\r\n";
// Longer and shorter than the new content, and than the size limit that stands for a full disk.
const std::string kLongOld = [] {
  std::string old;
  // Ten lines of 10 bytes make 100, so writing the 54 new bytes without cutting the file would
  // leave a tail.
  for (int line = 0; line < 10; ++line) old += "old line\r\n";
  return old;
}();
const std::string kShortOld = "old\r\n";
// Below the 54 bytes of kNew, so that a write fails after it has begun, and between the 5 bytes of
// kShortOld and the 100 of kLongOld. Putting back the old content thus meets the limit in one case
// and not in the other.
constexpr rlim_t kFullDiskAt = 20;

// What the path leads to before the write. TrailingSlash and MissingFolder change the path itself
// and create nothing in the folder.
enum class Target { New, File, Link, DanglingLink, Fifo, Folder, TrailingSlash, MissingFolder };
// ReadOnlyFile takes the write bits from the target, ReadOnlyFolder from the folder around it. In
// a sticky folder, one user may write into another's file but not rename a new file over it.
enum class Permission { Writable, ReadOnlyFile, ReadOnlyFolder, OtherOwnerInStickyFolder };
enum class Injected { Nothing, FullDisk };
enum class Outcome { Written, CannotCreate, WriteError };

// What a folder holds: a file's content, "-> name" for a link, "<fifo>" or "<folder>".
using Listing = std::map<std::string, std::string>;

// One case of the table: the first four fields build the scene, the last three say what must be
// found afterwards. The old content is used only for File and Link.
struct Row {
  Target target;
  Permission permission;
  Injected injected;
  std::string old;  // the content of the existing file
  Outcome outcome;
  Listing after;
  std::string streamed;  // what a reader of the pipe received
};

Listing listing_of(const fs::path& folder) {
  Listing listing;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const fs::path& path = entry.path();
    // Indexing creates the entry, and the branches below fill it through the reference.
    std::string& what = listing[path.filename().string()];
    // Links come first, because is_directory and is_fifo follow them and would describe the target
    // instead.
    if (entry.is_symlink()) {
      what = "-> " + fs::read_symlink(path).string();
    } else if (entry.is_directory()) {
      // Folders are named but not entered, so a test that needs the content of an inner folder
      // lists that one separately.
      what = "<folder>";
    } else if (entry.is_fifo()) {
      // A pipe must not reach read_text: opening it for reading would wait for a writer.
      what = "<fifo>";
    } else {
      what = read_text(path);
    }
  }
  return listing;
}

// Gives the text that try_writing returns for the same outcome. The path has to be the one passed
// to the write, since the message repeats it as given.
std::string outcome_text(Outcome outcome, const std::string& path) {
  switch (outcome) {
    case Outcome::Written:
      return "written";
    case Outcome::CannotCreate:
      return "Cannot create file " + path;
    case Outcome::WriteError:
      return "Stream write error";
  }
  return "";
}

// Only Failure becomes text; success becomes "written", which outcome_text uses too.
std::string try_writing(const std::function<void()>& write) {
  try {
    write();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "written";
}

// Runs body under the size limit if one is asked for. The limit stays on the process afterwards,
// so the call belongs inside a child; in the test process it would also cut short the files of
// later rows.
std::string with_full_disk(Injected injected, const std::function<std::string()>& body) {
  if (injected == Injected::FullDisk) {
    const rlimit limit{kFullDiskAt, kFullDiskAt};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "no limit";
  }
  return body();
}

class SafeFile : public testing::Test {
 protected:
  // A fresh folder; a test may also call both again between its rows.
  void SetUp() override {
    scratch_.emplace(ScratchFolder::Access::Everyone);
    folder_ = scratch_->folder();
  }
  void TearDown() override { scratch_.reset(); }

  // Hands the folder and all in it to user, the other user's file excepted.
  void give_to(uid_t user, const std::optional<fs::path>& others_file) const {
    // Only root may give files away. For other users the folder simply stays with the user who
    // runs the tests.
    if (geteuid() != 0) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      // lchown changes a link itself; chown would follow it, and fail on a dangling one. A failed
      // ASSERT_EQ leaves only this function, not the test that called it.
      ASSERT_EQ(lchown(entry.path().c_str(), user, user), 0);
    }
    ASSERT_EQ(lchown(folder_.c_str(), user, user), 0);
    if (others_file) {
      // The file must belong to somebody other than the writer: to kNobody when root writes,
      // otherwise to root.
      const uid_t other = user == 0 ? kNobody : 0;
      // A sticky folder also lets its own owner replace files in it, so an ordinary writer must
      // not keep the folder.
      ASSERT_EQ(chown(folder_.c_str(), 0, 0), 0);
      ASSERT_EQ(chown(others_file->c_str(), other, other), 0);
    }
  }

  std::optional<ScratchFolder> scratch_;
  fs::path folder_;
};

// Every row is run by every user to test: root decides by the write bits as the others do.
TEST_F(SafeFile, EachTargetEndsWrittenOrAsItWas) {
  using enum Target;
  using enum Permission;
  using enum Injected;
  using enum Outcome;
  // Written as listing_of shows a link, so that the rows can compare it directly.
  const std::string link = "-> real";
  // A closed folder stops a new file but not an existing one, which is rewritten in place. A
  // dangling link counts as new: after a full disk only the link remains, without a partly written
  // "real".
  const std::vector<Row> rows = {
      {New, Writable, Nothing, "", Written, {{"out", kNew}}, ""},
      {New, Writable, FullDisk, "", WriteError, {}, ""},
      {New, ReadOnlyFolder, Nothing, "", CannotCreate, {}, ""},
      {File, Writable, Nothing, kLongOld, Written, {{"out", kNew}}, ""},
      {File, Writable, Nothing, kShortOld, Written, {{"out", kNew}}, ""},
      {File, Writable, FullDisk, kLongOld, WriteError, {{"out", kLongOld}}, ""},
      {File, ReadOnlyFile, Nothing, kLongOld, CannotCreate, {{"out", kLongOld}}, ""},
      {File, ReadOnlyFolder, Nothing, kLongOld, Written, {{"out", kNew}}, ""},
      {File, ReadOnlyFolder, Nothing, kShortOld, Written, {{"out", kNew}}, ""},
      {File, ReadOnlyFolder, FullDisk, kLongOld, WriteError, {{"out", kLongOld}}, ""},
      {File, ReadOnlyFolder, FullDisk, kShortOld, WriteError, {{"out", kShortOld}}, ""},
      {File, OtherOwnerInStickyFolder, Nothing, kLongOld, Written, {{"out", kNew}}, ""},
      {File, OtherOwnerInStickyFolder, FullDisk, kShortOld, WriteError, {{"out", kShortOld}}, ""},
      {Link, Writable, Nothing, kLongOld, Written, {{"out", link}, {"real", kNew}}, ""},
      {Link, Writable, FullDisk, kLongOld, WriteError, {{"out", link}, {"real", kLongOld}}, ""},
      {Link,
       ReadOnlyFile,
       Nothing,
       kLongOld,
       CannotCreate,
       {{"out", link}, {"real", kLongOld}},
       ""},
      {Link, ReadOnlyFolder, Nothing, kShortOld, Written, {{"out", link}, {"real", kNew}}, ""},
      {DanglingLink, Writable, Nothing, "", Written, {{"out", link}, {"real", kNew}}, ""},
      {DanglingLink, Writable, FullDisk, "", WriteError, {{"out", link}}, ""},
      {DanglingLink, ReadOnlyFolder, Nothing, "", CannotCreate, {{"out", link}}, ""},
      {Fifo, Writable, Nothing, "", Written, {{"out", "<fifo>"}}, kNew},
      {Fifo, ReadOnlyFile, Nothing, "", CannotCreate, {{"out", "<fifo>"}}, ""},
      {Fifo, ReadOnlyFolder, Nothing, "", Written, {{"out", "<fifo>"}}, kNew},
      {Folder, Writable, Nothing, "", CannotCreate, {{"out", "<folder>"}}, ""},
      {TrailingSlash, Writable, Nothing, "", CannotCreate, {}, ""},
      {MissingFolder, Writable, Nothing, "", CannotCreate, {}, ""},
  };
  for (const uid_t user : users_to_test()) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
      const Row& row = rows[index];
      SCOPED_TRACE("row " + std::to_string(index) + " as uid " + std::to_string(user));
      // This scene needs files of two owners, which only root can set up.
      if (row.permission == OtherOwnerInStickyFolder && geteuid() != 0) continue;
      // Each row needs a fresh folder, as the one before may be closed, handed to another user or
      // hold the last result.
      TearDown();
      SetUp();

      const fs::path out = folder_ / "out";
      // The file that carries content and mode: the link's target for links, otherwise "out"
      // itself.
      const fs::path real =
          row.target == Link || row.target == DanglingLink ? folder_ / "real" : out;
      const mode_t file_mode = row.permission == ReadOnlyFile ? 0444 : 0666;
      switch (row.target) {
        case File:
        case Link:
          write_text(real, row.old);
          chmod(real.c_str(), file_mode);
          break;
        case Fifo:
          ASSERT_EQ(mkfifo(out.c_str(), file_mode), 0);
          // mkfifo takes the umask off the mode, for example 0666 becomes 0644 under 022; chmod
          // sets it exactly.
          chmod(out.c_str(), file_mode);
          break;
        case Folder:
          fs::create_directory(out);
          break;
        // These targets start without an entry here; the link of DanglingLink is made below, and
        // its "real" stays absent.
        default:
          break;
      }
      if (row.target == Link || row.target == DanglingLink) fs::create_symlink("real", out);
      const bool others = row.permission == OtherOwnerInStickyFolder;
      // Ownership and content are settled before the folder is closed, since a folder of mode 0555
      // takes no new entries from an ordinary user.
      give_to(user, others ? std::optional<fs::path>(real) : std::nullopt);
      if (row.permission == ReadOnlyFolder) chmod(folder_.c_str(), 0555);
      if (others) chmod(folder_.c_str(), 01777);
      struct stat before {};
      // stat follows links, so this is true for a file reached directly or through a link, and
      // false for a dangling link, a pipe or a folder.
      const bool existed = ::stat(real.c_str(), &before) == 0 && S_ISREG(before.st_mode);

      // A reader that is already there lets the writer open the pipe without waiting.
      const int reader =
          row.target == Fifo ? ::open(out.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
      const std::string path = row.target == TrailingSlash   ? out.string() + "/"
                               : row.target == MissingFolder ? (folder_ / "none" / "out").string()
                                                             : out.string();
      // Both the change of user and the size limit stay in the child, so the parent can still
      // inspect and remove the folder.
      const std::string result = in_child(
          [&] {
            return with_full_disk(
                row.injected, [&] { return try_writing([&] { write_file_safely(path, kNew); }); });
          },
          user);
      std::string streamed;
      if (reader >= 0) {
        char buffer[256];
        // The child has ended, so its end of the pipe is closed and read returns 0 once the bytes
        // are used up. The 54 bytes wait in the pipe until then.
        for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
          streamed.append(buffer, n);
        ::close(reader);
      }

      EXPECT_EQ(result, outcome_text(row.outcome, path));
      EXPECT_EQ(listing_of(folder_), row.after) << "byte for byte, and no staged copy left";
      EXPECT_EQ(streamed, row.streamed);
      struct stat after {};
      // A file that has vanished is left to the listing above to report.
      if (existed && ::stat(real.c_str(), &after) == 0) {
        EXPECT_EQ(after.st_mode, before.st_mode) << "the file keeps its permission bits";
        EXPECT_EQ(after.st_uid, before.st_uid) << "and its owner";
      }
    }
  }
}

// A real full disk: a tmpfs of two pages, mounted over the folder in a mount namespace of a
// child of its own, holding the old file in one of them.
TEST_F(SafeFile, AFullFileSystemKeepsTheOldContent) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
  // 12288 bytes for a disk of 8192, of which the old file already takes one page.
  const std::string larger_than_the_disk(3 * 4096, 'n');
  // An open folder has room for a new file beside the old one; a closed one forces the write into
  // the old file.
  for (const bool closed_folder : {false, true}) {
    for (const uid_t user : users_to_test()) {
      SCOPED_TRACE((closed_folder ? "written in place as uid " : "replaced as uid ") +
                   std::to_string(user));
      const std::string result = in_child(
          [&]() -> std::string {
            // The new namespace starts as a copy whose mounts may still pass changes on, so they
            // are made private first. The tmpfs is then seen only by this child and those it
            // starts, and goes away with them.
            if (unshare(CLONE_NEWNS) != 0 ||
                mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                mount("trazel-full", folder_.c_str(), "tmpfs", 0, "size=8k,mode=0777") != 0) {
              return "no tmpfs";
            }
            const fs::path file = folder_ / "out";
            write_text(file, kLongOld);
            if (chmod(file.c_str(), 0666) != 0 || chown(file.c_str(), user, user) != 0 ||
                chown(folder_.c_str(), user, user) != 0 ||
                chmod(folder_.c_str(), closed_folder ? 0555 : 0777) != 0) {
              return "no set-up";
            }
            // A second child, because mounting needs root while the write has to run as the user
            // under test. It inherits the namespace and so sees the same tmpfs.
            const std::string message = in_child(
                [&] {
                  return try_writing(
                      [&] { write_file_safely(file.string(), larger_than_the_disk); });
                },
                user);
            // The parent cannot see the tmpfs, so the message, the content and the number of names
            // are joined into one text here. One name means that no temporary file was left.
            return message + " | " + read_text(file) + " | " +
                   std::to_string(listing_of(folder_).size()) + " file";
          },
          0);
      // Being refused a mount skips the test, while "no set-up" is not excused and fails below.
      if (result == "no tmpfs") GTEST_SKIP() << "no tmpfs can be mounted here";
      EXPECT_EQ(result, "Stream write error | " + kLongOld + " | 1 file");
    }
  }
}

TEST_F(SafeFile, ATargetThatCannotBeCreatedStopsEveryOutput) {
  // With the bad target last, the two good ones have already been added when the failure comes;
  // neither may have been touched.
  for (const bool bad_one_first : {false, true}) {
    SCOPED_TRACE(bad_one_first ? "bad target first" : "bad target last");
    write_text(folder_ / "list.txt", kLongOld);
    fs::create_directory(folder_ / "folder");
    const std::string bad = (folder_ / "folder").string();
    // The whole life of outputs lies inside the call, so a failure counts the same whether add or
    // commit throws it, and the listing is taken after outputs is gone.
    const std::string result = try_writing([&] {
      OutputFiles outputs;
      if (bad_one_first) outputs.add(bad, kNew);
      outputs.add((folder_ / "list.txt").string(), kNew);
      outputs.add((folder_ / "new.bmp").string(), kNew);
      if (!bad_one_first) outputs.add(bad, kNew);
      outputs.commit();
    });
    EXPECT_EQ(result, "Cannot create file " + bad);
    EXPECT_EQ(listing_of(folder_), (Listing{{"folder", "<folder>"}, {"list.txt", kLongOld}}));
    fs::remove(folder_ / "folder");
  }
}

// A stream is written after the files; when it fails, the files already in place get their
// old content back, whichever way they were written.
TEST_F(SafeFile, AFailingStreamPutsTheFilesBack) {
  // The closed folder forces rewritten.txt to be written in place, while replaced.txt lies where a
  // new file can take its place.
  const fs::path closed = folder_ / "closed";
  fs::create_directory(closed);
  write_text(folder_ / "replaced.txt", kLongOld);
  write_text(closed / "rewritten.txt", kShortOld);
  chmod((closed / "rewritten.txt").c_str(), 0666);
  chmod((folder_ / "replaced.txt").c_str(), 0666);
  chmod(closed.c_str(), 0555);

  for (const uid_t user : users_to_test()) {
    SCOPED_TRACE("as uid " + std::to_string(user));
    int pipe_ends[2];
    // Writing to a pipe without a reader also raises SIGPIPE, which by default ends the process.
    // The child can return its message only if the write keeps that signal from ending it.
    ASSERT_EQ(pipe(pipe_ends), 0);
    ::close(pipe_ends[0]);  // nobody reads: the write gets a closed pipe
    const std::string result = in_child(
        [&] {
          return try_writing([&] {
            OutputFiles outputs;
            // Added first although it is written last, so the order of the add calls must not
            // decide the order of writing.
            outputs.add_stream(pipe_ends[1], kNew);
            outputs.add((folder_ / "replaced.txt").string(), kNew);
            outputs.add((folder_ / "created.txt").string(), kNew);
            outputs.add((closed / "rewritten.txt").string(), kNew);
            outputs.commit();
          });
        },
        user);
    ::close(pipe_ends[1]);
    EXPECT_EQ(result, "Stream write error");
    // created.txt must be gone again. As the folder is back in its first state, the next user can
    // start from it without a new set-up.
    EXPECT_EQ(listing_of(folder_), (Listing{{"closed", "<folder>"}, {"replaced.txt", kLongOld}}));
    EXPECT_EQ(listing_of(closed), (Listing{{"rewritten.txt", kShortOld}}));
  }
}

TEST_F(SafeFile, ALinkThatNamesNoPathIsWrittenThroughTheKernel) {
  // The test holds both ends, and the 54 bytes fit into the pipe, so the write need not wait for
  // the read below.
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  // As /dev/stdout names standard output: a link to "pipe:[...]", which is no path.
  write_file_safely("/proc/self/fd/" + std::to_string(pipe_ends[1]), kNew);
  ::close(pipe_ends[1]);
  char buffer[256];
  const ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
  ::close(pipe_ends[0]);
  // A failed read gives -1, which would become a huge length without the check.
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), kNew);
}

// The counterpart of the failing cases: one commit serves a stream, a file that exists and one
// that does not, each with content of its own, so mixed-up outputs would show.
TEST_F(SafeFile, EveryOutputIsWrittenWhenAllSucceed) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  write_text(folder_ / "replaced.txt", kLongOld);
  OutputFiles outputs;
  outputs.add_stream(pipe_ends[1], "to the stream");
  outputs.add((folder_ / "replaced.txt").string(), kNew);
  outputs.add((folder_ / "created.bmp").string(), kShortOld);
  outputs.commit();
  ::close(pipe_ends[1]);
  char buffer[64];
  const ssize_t n = ::read(pipe_ends[0], buffer, sizeof buffer);
  ::close(pipe_ends[0]);
  EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "to the stream");
  // The listing is exact, so it also shows that commit left no temporary file behind.
  EXPECT_EQ(listing_of(folder_), (Listing{{"created.bmp", kShortOld}, {"replaced.txt", kNew}}));
}

}  // namespace
}  // namespace trazel
