/*
 * Checks how the tool treats special output targets: a closed standard output, a named pipe and
 * symbolic links. The fixture's job builds the worked example's command line, and marked_picture
 * runs it into regular files to obtain the bytes that a pipe or a link's target must receive as
 * well. The tests then compare exit codes, contents and the kind of file left at each path.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

namespace fs = std::filesystem;

class ToolOutputs : public testing::Test {
 protected:
  void SetUp() override { save_picture(worked_example_picture(), picture_, "BMP"); }

  std::vector<std::string> job(const std::vector<std::string>& options) const {
    std::vector<std::string> args = worked_example_clicks();
    args.insert(args.end(), {"--separator", "."});
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(picture_);
    return args;
  }

  // The marked picture as a regular file receives it.
  std::string marked_picture() {
    const std::string path = folder_.path("reference.bmp");
    const ToolRun run = run_tool(job({"-o", folder_.path("reference.txt"), "--marked", path}));
    // EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns a string.
    EXPECT_EQ(run.exit_code, 0) << run.err;
    std::string bytes = read_text(path);
    // Both files go, so the caller's folder holds only chart.bmp again.
    fs::remove(path);
    fs::remove(folder_.path("reference.txt"));
    return bytes;
  }

  ScratchFolder folder_;
  const std::string picture_ = folder_.path("chart.bmp");
};

// The list is written last, after the marked picture; a closed standard output then takes
// the marked picture back.
TEST_F(ToolOutputs, AClosedStandardOutputIsAWriteErrorAndWritesNothing) {
  const std::string marked = folder_.path("marked.bmp");
  // The order matters: the first round expects no marked.bmp, and the second one creates it.
  for (const bool picture_existed : {false, true}) {
    SCOPED_TRACE(picture_existed ? "over an older picture" : "no picture before");
    if (picture_existed) write_text(marked, "an older picture");
    // Neither set has -o, so the list goes to standard output. Only the second also asks for a
    // marked picture.
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--marked", marked}}) {
      const ToolRun run = run_tool(job(options), StandardOutput::ClosedPipe);
      EXPECT_EQ(run.exit_code, 1);
      EXPECT_EQ(run.err, "trazel-trace: Stream write error.\n");
      EXPECT_EQ(file_exists(marked), picture_existed);
      if (picture_existed) {
        EXPECT_EQ(read_text(marked), "an older picture");
      }
      // Counts chart.bmp, plus the older marked.bmp in the second round; a leftover temporary file
      // would raise the number.
      EXPECT_EQ(folder_.file_names().size(), picture_existed ? 2u : 1u) << "nothing left behind";
    }
  }
}

TEST_F(ToolOutputs, AMarkedPictureIntoAPipeIsWrittenInPlace) {
  const std::string expected = marked_picture();
  const std::string fifo = folder_.path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string received;
  // Opening a pipe blocks until its other end is opened too, so the reader has to wait in a thread
  // of its own while the tool runs.
  std::thread reader([&] {
    const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
    char buffer[65536];
    // read gives 0 once the writing end is closed, which ends the loop. A failed open leaves fd
    // negative and skips it.
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      received.append(buffer, static_cast<std::size_t>(n));
    }
    if (fd >= 0) ::close(fd);
  });
  const ToolRun run = run_tool(job({"-o", folder_.path("list.txt"), "--marked", fifo}));
  // Lets the reader go should the tool never have opened the pipe.
  const int unblock = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // If the reader is still waiting, the open succeeds and this close gives it the end of the file.
  // If no reader is left, O_NONBLOCK makes the open fail at once instead of hanging.
  if (unblock >= 0) ::close(unblock);
  // Only after the join may received be read. No ASSERT may stand between the thread's start and
  // here: returning early would destroy a joinable std::thread, which terminates the program.
  reader.join();

  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(received, expected);
  // Writing a temporary file and renaming it over the path would have replaced the pipe with a
  // regular file.
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(read_text(folder_.path("list.txt")), kWorkedExampleList);
}

TEST_F(ToolOutputs, LinksAreFollowedForBothOutputsDanglingOnesIncluded) {
  const std::string expected = marked_picture();
  // Relative targets resolve against the link's own folder. list-target.txt is created below,
  // before the run, while marked-target.bmp stays absent, which makes its link the dangling one.
  fs::create_symlink("list-target.txt", folder_.path("list.txt"));
  fs::create_symlink("marked-target.bmp", folder_.path("marked.bmp"));
  write_text(folder_.path("list-target.txt"), "an older list");
  const ToolRun run =
      run_tool(job({"-o", folder_.path("list.txt"), "--marked", folder_.path("marked.bmp")}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(folder_.path("list.txt")));
  EXPECT_TRUE(fs::is_symlink(folder_.path("marked.bmp")));
  EXPECT_EQ(read_text(folder_.path("list-target.txt")), kWorkedExampleList);
  EXPECT_EQ(read_text(folder_.path("marked-target.bmp")), expected);
}

}  // namespace
}  // namespace trazel
