/*
 * Checks that save_point_list either writes the whole list or leaves the folder as it was. Each
 * test prepares a target in a fresh scratch folder, saves the worked example or an empty list, and
 * then reads back the bytes, the permission bits and the names in the folder. Saves that depend on
 * refused access or on a size limit run through in_child, and their outcome comes back as text.
 * The closed folder matters because a save that cannot make a new file there has to write into the
 * existing one.
 */
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/failure.h"
#include "engine/point_list.h"
#include "platform/point_list_file.h"
#include "tests/platform/child_process.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/worked_example.h"

namespace trazel {
namespace {

namespace fs = std::filesystem;

// Turns the outcome of a save into text that a child can hand back. "no failure" stands for
// success, and an exception other than Failure is not caught.
std::string failure_of_save(const PointList& list, const fs::path& path) {
  try {
    save_point_list(list, path.string());
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "no failure";
}

class SavePointList : public testing::Test {
 protected:
  // A fresh folder; a test may also call both again between its rows.
  void SetUp() override {
    // On a second call emplace destroys the former ScratchFolder before it makes the new one, so
    // folder_ has to be read again afterwards.
    scratch_.emplace(ScratchFolder::Access::Everyone);
    folder_ = scratch_->folder();
  }
  void TearDown() override { scratch_.reset(); }

  // No new file can be made in it, by the child at least.
  void close_folder() const {
    fs::permissions(folder_, fs::perms::all & ~(fs::perms::owner_write | fs::perms::group_write |
                                                fs::perms::others_write));
  }

  // Every name in the folder: no temporary file may be left behind.
  std::set<std::string> names_in_folder() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  std::optional<ScratchFolder> scratch_;
  fs::path folder_;
};

TEST_F(SavePointList, WritesTheWorkedExampleByteForByte) {
  const fs::path file = folder_ / "puntos.txt";
  const PointList list = worked_example_list();
  save_point_list(list, file.string());
  EXPECT_EQ(read_text(file), kWorkedExampleList);
  // Four lines of 13, 13, 14 and 14 bytes, each with its tab and its two-byte line end.
  EXPECT_EQ(fs::file_size(file), 54u);
  EXPECT_EQ(list.lines().size(), 4u);
  EXPECT_EQ(names_in_folder(), std::set<std::string>{"puntos.txt"});
}

TEST_F(SavePointList, ReplacingALongerFileLeavesNoTail) {
  const fs::path file = folder_ / "puntos";
  // The new content has 54 bytes; a rewrite that did not cut the file would leave 446 of these
  // behind it.
  write_text(file, std::string(500, 'x'));
  save_point_list(worked_example_list(), file.string());
  EXPECT_EQ(read_text(file), kWorkedExampleList);
  EXPECT_EQ(names_in_folder(), std::set<std::string>{"puntos"});
}

TEST_F(SavePointList, EmptyListGivesAnEmptyFile) {
  const fs::path created = folder_ / "nuevo.txt";
  const fs::path replaced = folder_ / "viejo.txt";
  write_text(replaced, "old content\r\n");
  save_point_list(PointList{}, created.string());
  // With nothing to write, the old content must still go.
  save_point_list(PointList{}, replaced.string());
  EXPECT_TRUE(fs::exists(created));
  EXPECT_EQ(fs::file_size(created), 0u);
  EXPECT_EQ(fs::file_size(replaced), 0u);
}

TEST_F(SavePointList, ReplacedFileKeepsItsPermissionBits) {
  const fs::path file = folder_ / "puntos.txt";
  write_text(file, "old");
  chmod(file.c_str(), 0640);
  save_point_list(worked_example_list(), file.string());
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(read_text(file), kWorkedExampleList);
}

TEST_F(SavePointList, SymbolicLinkIsFollowedAndItsTargetReplaced) {
  const fs::path target = folder_ / "real.txt";
  const fs::path link = folder_ / "link.txt";
  write_text(target, "old");
  // The link text is relative, so it counts from the folder of the link and not from the working
  // directory.
  fs::create_symlink("real.txt", link);
  save_point_list(worked_example_list(), link.string());
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(read_text(target), kWorkedExampleList);

  // A link to a missing file: the save has to create created.txt and leave the link itself in
  // place.
  const fs::path dangling = folder_ / "dangling.txt";
  fs::create_symlink("created.txt", dangling);
  save_point_list(worked_example_list(), dangling.string());
  EXPECT_TRUE(fs::is_symlink(dangling));
  EXPECT_EQ(read_text(folder_ / "created.txt"), kWorkedExampleList);
  EXPECT_EQ(names_in_folder(),
            (std::set<std::string>{"created.txt", "dangling.txt", "link.txt", "real.txt"}));
}

TEST_F(SavePointList, FailsToCreateInAMissingFolderOrOnAFolder) {
  const std::string missing = (folder_ / "no-such-folder" / "puntos.txt").string();
  EXPECT_EQ(failure_of_save(worked_example_list(), missing), "Cannot create file " + missing);
  EXPECT_EQ(failure_of_save(worked_example_list(), folder_),
            "Cannot create file " + folder_.string());
  // The message repeats the path as given, so an empty path leaves it ending in a space.
  EXPECT_EQ(failure_of_save(worked_example_list(), ""), "Cannot create file ");
  EXPECT_TRUE(names_in_folder().empty());
}

TEST_F(SavePointList, ReadOnlyFileIsNeitherReplacedNorChanged) {
  const fs::path file = folder_ / "protegido.txt";
  write_text(file, "keep me\r\n");
  chmod(file.c_str(), 0444);
  const std::string message =
      in_child([&] { return failure_of_save(worked_example_list(), file); });
  EXPECT_EQ(message, "Cannot create file " + file.string());
  EXPECT_EQ(read_text(file), "keep me\r\n");
  EXPECT_EQ(names_in_folder(), std::set<std::string>{"protegido.txt"});
}

TEST_F(SavePointList, WritableFileInAClosedFolderIsRewrittenInPlace) {
  const fs::path file = folder_ / "puntos.txt";
  write_text(file, std::string(100, 'x'));
  chmod(file.c_str(), 0666);
  // Closed only after the file exists. From here on a save cannot put a temporary file next to the
  // target, but mode 0666 still lets it write into the target.
  close_folder();
  EXPECT_EQ(in_child([&] { return failure_of_save(worked_example_list(), file); }), "no failure");
  EXPECT_EQ(read_text(file), kWorkedExampleList);

  // In the same folder a file that does not exist yet has nothing to be rewritten, so the save
  // must fail.
  const fs::path absent = folder_ / "nuevo.txt";
  EXPECT_EQ(in_child([&] { return failure_of_save(worked_example_list(), absent); }),
            "Cannot create file " + absent.string());
}

// A file size limit stands in for a full disk. SIGXFSZ keeps its default action, which
// would end the process if the save let it through.
std::string save_with_size_limit(const fs::path& file, rlim_t limit) {
  // The limit holds for the whole process, and lowering the hard value too means an ordinary user
  // cannot raise it again. So this function is called only inside a child.
  const rlimit size_limit{limit, limit};
  // A text that no test expects, so a limit that could not be set shows up as a failed
  // expectation.
  if (setrlimit(RLIMIT_FSIZE, &size_limit) != 0) return "no limit";
  return failure_of_save(worked_example_list(), file);
}

TEST_F(SavePointList, WriteFailingPartWayKeepsThePreviousFile) {
  const fs::path file = folder_ / "puntos.txt";
  const std::string previous = "previous content that must survive\r\n";
  write_text(file, previous);
  chmod(file.c_str(), 0666);
  // At 20 bytes the limit lies inside the 54 new bytes, so the write can begin but not finish.
  EXPECT_EQ(in_child([&] { return save_with_size_limit(file, 20); }), "Stream write error");
  EXPECT_EQ(read_text(file), previous);
  EXPECT_EQ(names_in_folder(), std::set<std::string>{"puntos.txt"});
}

TEST_F(SavePointList, WriteFailingPartWayInPlaceKeepsThePreviousFile) {
  const fs::path file = folder_ / "puntos.txt";
  write_text(file, std::string(100, 'x'));
  chmod(file.c_str(), 0666);
  close_folder();
  // Under the limit only offsets below 20 can be written. A save that cut the old file first could
  // not write its bytes 20 to 99 back, so the old content must not be given up before the new is
  // known to fit.
  EXPECT_EQ(in_child([&] { return save_with_size_limit(file, 20); }), "Stream write error");
  EXPECT_EQ(read_text(file), std::string(100, 'x'));
}

}  // namespace
}  // namespace trazel
