/*
 * Checks how trazel-trace fails: with status 1 when a job breaks down while it runs, and with
 * status 2 and a usage text when the command line itself is wrong. FailingJob fills a scratch
 * folder with broken inputs and targets that cannot be written, notes its contents, and runs a
 * table of cases, after each of which the folder must be unchanged. UsageErrors runs a second
 * table of argument lists and looks for the named problem in the first line of standard error. In
 * both, a failed run must leave standard output empty.
 */
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

// Runs that write to list.txt start with this text in it, so contents() shows whether a failed run
// emptied or replaced the older list.
constexpr const char* kOldList = "an older list\r\n";

// A job over the worked example's picture with an existing list and a marked picture
// asked for. "{dir}" in an argument stands for the scratch folder.
class FailingJob : public testing::Test {
 protected:
  // The snapshot is taken last, once all the files are in place. marked.bmp is deliberately absent
  // from it, so a marked picture left by a failed run counts as a difference.
  void SetUp() override {
    save_picture(worked_example_picture(), folder_.path("chart.bmp"), "BMP");
    write_text(folder_.path("list.txt"), kOldList);
    write_text(folder_.path("unknown.pcx"), "\x0A\x05\x01\x08 a PCX picture, not read");
    // The four broken files begin as their formats do and then stop or turn into text. The tool
    // therefore recognises the format and must report that format's own error, not "Unknown
    // picture format.".
    write_text(folder_.path("broken.gif"), "GIF89a");
    // The length 5 is given because the content holds zero bytes; without it the string would end
    // at the first of them, after three bytes.
    write_text(folder_.path("broken.bmp"), std::string("BM\x10\x00\x00", 5));
    write_text(folder_.path("broken.png"), "\x89PNG\r\n\x1a\nnot really a picture");
    write_text(folder_.path("broken.jpg"), "\xFF\xD8\xFF\xE0 not really a picture");
    write_text(folder_.path("read-only.bmp"), "an older picture");
    // Mode 0444 takes the write permission from everyone, but root is not bound by it. The cases
    // on this file expect a refusal for root too, so the tool cannot rely on the attempt to open
    // the file failing.
    chmod(folder_.path("read-only.bmp").c_str(), 0444);
    std::filesystem::create_directory(folder_.path("folder"));
    contents_before_ = contents();
  }

  // Every file's name and bytes: no file created, changed or left behind.
  std::map<std::string, std::string> contents() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : folder_.file_names()) {
      const std::string path = folder_.path(name);
      // A folder has no bytes to read, so a fixed marker stands in its place; it still shows if
      // the folder vanishes or becomes a file.
      files[name] = std::filesystem::is_directory(path) ? "<folder>" : read_text(path);
    }
    return files;
  }

  // Replaces the first "{dir}" and returns an argument without one unchanged. It serves the
  // arguments and the expected messages alike, so that both name the same path.
  std::string expand(std::string arg) const {
    const std::string slot = "{dir}";
    if (const std::size_t at = arg.find(slot); at != std::string::npos) {
      arg.replace(at, slot.size(), folder_.folder());
    }
    return arg;
  }

  // The case's options follow the defaults, so a case can override them: its own --marked or
  // --upper comes later on the command line and is the one that counts. The picture stays last.
  ToolRun run_job(const std::vector<std::string>& options, const std::string& picture) {
    std::vector<std::string> args = worked_example_clicks();
    args.insert(args.end(), {"--separator", ".", "--marked", folder_.path("marked.bmp")});
    for (const std::string& option : options) args.push_back(expand(option));
    args.push_back(expand(picture));
    return run_tool(args);
  }

  ScratchFolder folder_;
  std::map<std::string, std::string> contents_before_;
};

// One row of the table: what labels the failure in the test's output, options and picture go
// through expand(), and message is what remains of standard error without the program's name and
// the line end.
struct FailureCase {
  const char* what;
  std::vector<std::string> options;
  std::string picture;
  std::string message;  // the error box's text, full stop included
  // When true, message is a regular expression that has to match the whole text, and it is not
  // passed through expand(). The JPEG case uses it because its error number is left open.
  bool message_is_pattern = false;
};

TEST_F(FailingJob, ReportsTheMessageAndWritesNothing) {
  // Some rows hold two errors to fix which is reported first: 'x' of --dx before 'y' of --dy, and
  // the division by zero before the invalid X0. That division arises because --upper 124,40 shares
  // column 124 with the lower reference, a width of 124 - 124 = 0. In the overflow row, 1e39 fits
  // a double but exceeds the largest single-precision value, about 3.4e38.
  const std::vector<FailureCase> cases = {
      {"missing picture", {}, "{dir}/none.bmp", "Cannot open file {dir}/none.bmp."},
      {"unknown content", {}, "{dir}/unknown.pcx", "Unknown picture format."},
      {"broken GIF", {}, "{dir}/broken.gif", "Not a valid GIF picture."},
      {"broken bitmap", {}, "{dir}/broken.bmp", "Stream read error."},
      {"broken PNG", {}, "{dir}/broken.png", "PNG image is not valid."},
      {"broken JPEG", {}, "{dir}/broken.jpg", "JPEG error #[0-9]+\\.", true},
      {"invalid X0",
       {"--x0", "abc"},
       "{dir}/chart.bmp",
       "'abc' is not a valid floating point value."},
      {"the other separator",
       {"--dy", " 5,0 "},
       "{dir}/chart.bmp",
       "' 5,0 ' is not a valid floating point value."},
      {"dX quoted before dY",
       {"--dx", "x", "--dy", "y"},
       "{dir}/chart.bmp",
       "'x' is not a valid floating point value."},
      {"references on one column",
       {"--upper", "124,40", "--x0", "abc"},
       "{dir}/chart.bmp",
       "Floating point division by zero."},
      {"overflow", {"--dx", "1e39"}, "{dir}/chart.bmp", "Floating point overflow."},
      {"tolerance above 100",
       {"--tolerance", "100.5"},
       "{dir}/chart.bmp",
       "La tolerancia debe estar entre 0 y 100."},
      {"tolerance below 0",
       {"--tolerance", "-1"},
       "{dir}/chart.bmp",
       "La tolerancia debe estar entre 0 y 100."},
      {"tolerance not a number",
       {"--tolerance", "5%"},
       "{dir}/chart.bmp",
       "'5%' is not a valid floating point value."},
      {"tolerance with a second sign",
       {"--tolerance", "+-5"},
       "{dir}/chart.bmp",
       "'+-5' is not a valid floating point value."},
      {"list in a missing folder",
       {"-o", "{dir}/none/list.txt"},
       "{dir}/chart.bmp",
       "Cannot create file {dir}/none/list.txt."},
      {"a name ending in a full stop gets no second one",
       {"-o", "{dir}/none/list."},
       "{dir}/chart.bmp",
       "Cannot create file {dir}/none/list."},
      {"marked picture in a missing folder",
       {"--marked", "{dir}/none/marked.bmp"},
       "{dir}/chart.bmp",
       "Cannot create file {dir}/none/marked.bmp."},
      {"marked picture on a folder",
       {"--marked", "{dir}/folder"},
       "{dir}/chart.bmp",
       "Cannot create file {dir}/folder."},
      {"marked picture named as a folder",
       {"--marked", "{dir}/marked.bmp/"},
       "{dir}/chart.bmp",
       "Cannot create file {dir}/marked.bmp/."},
      {"marked picture read-only, to root as well",
       {"--marked", "{dir}/read-only.bmp"},
       "{dir}/chart.bmp",
       "Cannot create file {dir}/read-only.bmp."},
      {"list read-only, to root as well",
       {"-o", "{dir}/read-only.bmp"},
       "{dir}/chart.bmp",
       "Cannot create file {dir}/read-only.bmp."},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case runs once with the list going to the existing file and once to standard output,
    // since neither may receive part of a result.
    for (const bool to_file : {true, false}) {
      std::vector<std::string> options = c.options;
      // The pair goes to the front so that a row's own "-o" comes after it and takes effect.
      if (to_file) options.insert(options.begin(), {"-o", folder_.path("list.txt")});
      const ToolRun run = run_job(options, c.picture);
      EXPECT_EQ(run.exit_code, 1);
      // These two are asserted because the substr() below counts on both the prefix and the line
      // end being there.
      ASSERT_THAT(run.err, StartsWith("trazel-trace: "));
      ASSERT_TRUE(run.err.ends_with("\n"));
      // The first line end must also be the last character, which rules out a second line.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
      // "trazel-trace: " has 14 characters, and the line end makes 15 to take off. For
      // "trazel-trace: Stream read error.\n", 33 characters long, this leaves the 18 of "Stream
      // read error.".
      const std::string message = run.err.substr(14, run.err.size() - 15);
      if (c.message_is_pattern) {
        EXPECT_THAT(message, MatchesRegex(c.message));
      } else {
        EXPECT_EQ(message, expand(c.message));
      }
      EXPECT_EQ(run.out, "");
      // This holds for a failure on the marked picture as well: the old list must still be there,
      // although the list itself could have been written.
      EXPECT_EQ(contents(), contents_before_);
    }
  }
}

// Each row must be refused with status 2, a first line that names the problem, the usage after it
// and no list file. The picture is a good one, so the arguments alone are at fault.
TEST(UsageErrors, ExitWithStatusTwoAndAShortUsage) {
  const ScratchFolder folder;
  const std::string picture = folder.path("chart.bmp");
  // The picture has 130 columns and 350 rows counted from 0, so --start 130,200 is just one column
  // outside.
  save_picture(worked_example_picture(), picture, "BMP");
  const std::string list = folder.path("list.txt");
  const std::vector<std::string> clicks = worked_example_clicks();
  // Puts the worked example's clicks before a row's arguments, so that a faulty --upper or --lower
  // in the row comes later and replaces the good one. Rows about absent clicks do without it and
  // spell out their arguments.
  const auto with_clicks = [&](std::vector<std::string> args) {
    args.insert(args.begin(), clicks.begin(), clicks.end());
    return args;
  };
  // Several rows sit close to a limit. With --y0 2, a --dy of -2 ends the axis at 0 and -3 at -1,
  // and neither has a logarithm. Ticks at 10 and 10.5 are half a pixel apart. The point 100,100.5
  // lies about 0.35 pixel off the line through 0,0 and 50,50 and still counts as on it. The values
  // 0,0, 1,1 and 2,2 are on one line although their pixels form a triangle.
  const struct {
    // An --upper at 125,40 is refused here, being right of the lower reference's column 124. At
    // 124,40 it passes this check and fails later with status 1, as a division by zero in
    // FailingJob.
    std::vector<std::string> args;
    std::string problem;  // what the first line names
  } cases[] = {
      {{}, "--upper"},
      {{"--lower", "124,340", "--start", "100,200", picture}, "--upper"},
      {{"--upper", "0,40", "--start", "100,200", picture}, "--lower"},
      {{"--upper", "0,40", "--lower", "124,340", picture}, "--start"},
      {with_clicks({}), "PICTURE"},
      {with_clicks({picture, picture}), "PICTURE"},
      {with_clicks({"--frobnicate", picture}), "--frobnicate"},
      {with_clicks({"-x", picture}), "-x"},
      {with_clicks({"--upper", "1", picture}), "--upper"},
      {with_clicks({"--upper", "1,2,3", picture}), "--upper"},
      {with_clicks({"--lower", "a,b", picture}), "--lower"},
      {with_clicks({"--lower", "1,", picture}), "--lower"},
      {with_clicks({"--start", "1.5,2", picture}), "--start"},
      {with_clicks({"--start", " 1,2", picture}), "--start"},
      {with_clicks({"--start", "++1,2", picture}), "--start"},
      {with_clicks({"--upper", "+-5,3", picture}), "--upper"},
      {with_clicks({"--lower", "3,+-5", picture}), "--lower"},
      {with_clicks({"--eyedropper", "99999999999,0", picture}), "--eyedropper"},
      {with_clicks({picture, "--x0"}), "--x0"},
      {with_clicks({"--separator", "ab", picture}), "--separator"},
      {with_clicks({"--separator", "", picture}), "--separator"},
      {with_clicks({"--separator", "5", picture}), "--separator"},
      {with_clicks({"--separator", "-", picture}), "--separator"},
      {with_clicks({"--version=2", picture}), "--version"},
      {with_clicks({"--colour", "FF000", picture}), "--colour"},
      {with_clicks({"--colour", "#FF00000", picture}), "--colour"},
      {with_clicks({"--colour", "GG0000", picture}), "--colour"},
      {with_clicks({"--colour", "+F0000", picture}), "--colour"},
      {with_clicks({"--colour", "##F0000", picture}), "--colour"},
      {with_clicks({"--colour", "", picture}), "--colour"},
      {with_clicks({"--colour", "FF0000", "--eyedropper", "1,1", picture}), "--eyedropper"},
      {with_clicks({"--format", "TSV", picture}), "--format"},
      {with_clicks({"--follow", "middle", picture}), "--follow"},
      {with_clicks({"--follow", "center", picture}), "--follow"},
      {with_clicks({"--frame", "box", picture}), "--frame"},
      {with_clicks({"--frame", "auto", picture}), "--upper"},
      {{"--lower", "124,340", "--frame", "auto", "--start", "100,200", picture}, "--lower"},
      {{"--frame", "auto", picture}, "--start"},
      {with_clicks({"--log-x", picture}), "--log-x"},  // X0 is 0 by default
      {with_clicks({"--log-x", "--x0", "-1", "--dx", "5", picture}), "--log-x"},
      {with_clicks({"--log-y", "--y0", "2", "--dy", "-2", picture}), "--log-y"},
      {with_clicks({"--log-y", "--y0", "2", "--dy", "-3", picture}), "--log-y"},
      {with_clicks({"--log-y=yes", "--y0", "1", picture}), "--log-y"},
      {with_clicks({"--format", "xml", picture}), "--format"},
      // Ticks and points given by hand.
      {with_clicks({"--x-tick", "103", "--x-tick", "5=1", picture}), "--x-tick needs PIXEL=VALUE"},
      {with_clicks({"--x-tick", "a=1", "--x-tick", "5=1", picture}), "--x-tick needs PIXEL=VALUE"},
      {with_clicks({"--y-tick", "5=", "--y-tick", "9=1", picture}), "--y-tick needs PIXEL=VALUE"},
      {with_clicks({"--y-tick", "5=1,5", "--y-tick", "9=1", picture}), "--y-tick needs"},
      {with_clicks({"--x-tick", "5=1", picture}), "--x-tick is given 1 time"},
      {with_clicks({"--y-tick", "5=1", "--y-tick", "9=2", "--y-tick", "20=3", picture}),
       "--y-tick is given 3 times"},
      {with_clicks({"--y-tick", "100=1", "--y-tick", "100=2", picture}), "--y-tick"},
      {with_clicks({"--x-tick", "10=1", "--x-tick", "10.5=2", picture}), "within a pixel"},
      {with_clicks({"--x-tick", "10=1", "--x-tick", "50=1.0", picture}), "the same value"},
      {with_clicks({"--x-tick", "10=1", "--x-tick", "50=2", "--dx", "3", picture}),
       "--x-tick and --dx"},
      {with_clicks({"--y0", "1", "--y-tick", "10=1", "--y-tick", "50=2", picture}),
       "--y-tick and --y0"},
      {with_clicks({"--axes", "auto", "--y-tick", "10=1", "--y-tick", "50=2", picture}),
       "--y-tick and --axes auto"},
      {with_clicks({"--log-x", "--x-tick", "10=0", "--x-tick", "50=2", picture}),
       "--x-tick with --log-x needs a value above 0"},
      {with_clicks({"--point", "0,0=0,0", "--point", "9,0=1,0", "--point", "0,9=0,1", "--x-tick",
                    "10=1", "--x-tick", "50=2", picture}),
       "--point and --x-tick"},
      {with_clicks({"--point", "0,0=0,0", "--point", "9,0=1,0", "--point", "0,9=0,1", "--dy", "2",
                    picture}),
       "--point and --x0, --dx, --y0 or --dy"},
      {with_clicks({"--point", "0,0=0,0", "--point", "9,0=1,0", "--point", "0,9=0,1", "--axes",
                    "auto", picture}),
       "--point and --axes auto"},
      {with_clicks({"--point", "0,0=0,0", "--point", "9,0=1,0", picture}),
       "--point is given 2 times"},
      {with_clicks({"--point", "0,0=0", "--point", "9,0=1,0", "--point", "0,9=0,1", picture}),
       "--point needs X,Y=VX,VY"},
      {with_clicks({"--point", "0,0,1=0,0", "--point", "9,0=1,0", "--point", "0,9=0,1", picture}),
       "--point needs X,Y=VX,VY"},
      {with_clicks({"--separator", ",", "--point", "0,0=0,0", "--point", "9;0=1;0", "--point",
                    "0;9=0;1", picture}),
       "--point needs X;Y=VX;VY"},
      {with_clicks(
           {"--point", "0,0=0,0", "--point", "50,50=1,0", "--point", "100,100.5=0,1", picture}),
       "lie on one line"},
      {with_clicks({"--point", "0,0=0,0", "--point", "90,0=1,1", "--point", "0,90=2,2", picture}),
       "lie on one line"},
      {with_clicks({"--log-y", "--point", "0,0=0,1", "--point", "90,0=1,1", "--point", "0,90=0,0",
                    picture}),
       "--point with --log-y needs values above 0"},
      // Positions checked against the picture, 130 x 350, once it is read.
      {with_clicks({"--lower", "3700,270", picture}),
       "--lower 3700,270 lies outside the picture of 130 x 350 pixels"},
      {with_clicks({"--upper", "-1,40", picture}), "--upper -1,40 lies outside"},
      {with_clicks({"--start", "130,200", picture}), "--start 130,200 lies outside"},
      {with_clicks({"--upper", "124,340", "--lower", "0,40", picture}),
       "--upper 124,340 must lie above and left of --lower 0,40 (the picture is 130 x 350"},
      {with_clicks({"--upper", "0,341", picture}), "--upper 0,341 must lie above and left"},
      {with_clicks({"--upper", "125,40", picture}), "--upper 125,40 must lie above and left"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    // The list option goes in front because the row ending in a bare "--x0" needs that option to
    // stay last, without a value; appended, "-o" would follow it.
    args.insert(args.begin(), {"-o", list});
    const ToolRun run = run_tool(args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    // Only the first line is searched for the problem, so an option that is merely mentioned
    // further down, in the usage, does not count.
    const std::string first_line = run.err.substr(0, run.err.find('\n'));
    EXPECT_THAT(first_line, StartsWith("trazel-trace: "));
    EXPECT_THAT(first_line, HasSubstr(c.problem));
    // The line end before "Usage" makes sure that the usage starts on a line of its own.
    EXPECT_THAT(run.err, HasSubstr("\nUsage: trazel-trace [OPTIONS] PICTURE\n"));
    // The list did not exist before the run, so even an empty file would show that the tool opened
    // its output before it had checked everything.
    EXPECT_FALSE(file_exists(list));
  }
}

}  // namespace
}  // namespace trazel
