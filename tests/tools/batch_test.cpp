/*
 * Runs trazel-trace on several pictures in one job and checks the outcome against runs of one
 * picture each. The fixture fills a scratch folder with three pictures that succeed and two that
 * fail; job() builds the arguments and single() gives the expected output for one picture. The
 * tests then compare exit status, standard output, standard error and written files. Status 1
 * means that a picture or the list of pictures failed while the job ran, status 2 that the command
 * line was refused before anything was written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

// The lines come back without their '\n', and a last piece that lacks one is reported and left
// out. "a\nb\n" gives a and b with start at 4, the text's size; "a\nb" gives only a, and start 2
// differs from size 3. An empty text gives no lines and passes.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "the last line has no end";
  return lines;
}

// The names are sorted because directory_iterator promises no order. A folder that does not exist
// makes the iterator throw, which fails the calling test.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A text that does not parse is reported here, but the caller still gets an empty object and
// carries on, so its own expectations may fail as well.
QJsonObject json_of(const std::string& text) {
  QJsonParseError error;
  const QJsonDocument document =
      QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
  return document.object();
}

// Three charts of the worked example, a file that is no picture, and a picture too small for
// the clicks.
class Batch : public testing::Test {
 protected:
  // The tests rely on this order: good_[0] is first.bmp, good_[1] second.png and good_[2]
  // third.bmp.
  void SetUp() override {
    for (const std::string name : {"first.bmp", "second.png", "third.bmp"}) {
      good_.push_back(folder_.path(name));
      save_picture(worked_example_picture(), good_.back(), name.ends_with(".png") ? "PNG" : "BMP");
    }
    // The name ends in .bmp but the content is plain text, so the failure comes from what the file
    // holds.
    write_text(damaged_, "not a picture");
    // This file is a readable bitmap, cut to 50 x 50 pixels; it fails later than the damaged one,
    // when the click at 124,340 is checked against its size.
    save_picture(worked_example_picture().copy(0, 0, 50, 50), small_, "BMP");
  }

  // The pictures go last, after the clicks and the test's own options. An empty list of pictures
  // is allowed, for jobs that take their names from elsewhere.
  std::vector<std::string> job(const std::vector<std::string>& options,
                               const std::vector<std::string>& pictures) const {
    std::vector<std::string> args = worked_example_clicks();
    args.insert(args.end(), {"--separator", "."});
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), pictures.begin(), pictures.end());
    return args;
  }

  // The five pictures, the failing ones between the others.
  std::vector<std::string> all() const { return {good_[0], damaged_, good_[1], small_, good_[2]}; }

  // What a run of the picture alone writes with the options.
  std::string single(const std::vector<std::string>& options, const std::string& picture) const {
    const ToolRun run = run_tool(job(options, {picture}));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out;
  }

  // folder_ has to stay declared before damaged_ and small_: members are initialised in the order
  // of declaration, and those two call folder_.path().
  ScratchFolder folder_;
  std::vector<std::string> good_;
  const std::string damaged_ = folder_.path("damaged.bmp");
  const std::string small_ = folder_.path("small.bmp");
};

const char* const kDamagedMessage = "Unknown picture format.";

// One JSON line per picture in the pictures' order, each the single run's result or its
// failure; the same bytes whatever the number of workers.
TEST_F(Batch, WritesOneJsonLinePerPictureInOrderWhateverTheWorkers) {
  // The run with one worker is checked in full and then serves as the reference for the runs with
  // more.
  const ToolRun one = run_tool(job({"--jobs", "1"}, all()));
  EXPECT_EQ(one.exit_code, 1);
  const std::vector<std::string> lines = lines_of(one.out);
  // The size is asserted, not just expected, because the code below indexes pictures[i], lines[1]
  // and lines[3].
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::string> pictures = all();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const QJsonObject line = json_of(lines[i]);
    EXPECT_EQ(line["picture"].toString().toStdString(), pictures[i]);
    // all() puts the good pictures at 0, 2 and 4 and the failing ones at 1 and 3.
    const bool good = i % 2 == 0;
    EXPECT_EQ(line.contains("result"), good) << lines[i];
    EXPECT_EQ(line.contains("error"), !good) << lines[i];
    if (good) {
      // Both sides are compared as parsed objects, so spacing and the order of keys do not matter.
      EXPECT_EQ(line["result"].toObject(), json_of(single({"--format", "json"}, pictures[i])));
    }
  }
  EXPECT_EQ(json_of(lines[1])["error"].toString().toStdString(), kDamagedMessage);
  EXPECT_THAT(json_of(lines[3])["error"].toString().toStdString(),
              StartsWith("--lower 124,340 lies outside the picture of 50 x 50 pixels"));
  // Standard error repeats the failures alone, with the picture's path before the message, again
  // in the order of the pictures.
  EXPECT_THAT(lines_of(one.err),
              ElementsAre("trazel-trace: " + damaged_ + ": " + kDamagedMessage,
                          StartsWith("trazel-trace: " + small_ + ": --lower 124,340 lies")));
  // With five pictures, 2 workers are fewer than the pictures, 5 as many and 9 more. The output
  // must not depend on which worker ends first.
  for (const std::string jobs : {"2", "5", "9"}) {
    const ToolRun many = run_tool(job({"--jobs", jobs}, all()));
    EXPECT_EQ(many.exit_code, 1);
    EXPECT_EQ(many.out, one.out) << jobs;
    EXPECT_EQ(many.err, one.err) << jobs;
  }
}

// Each picture's files hold what a single run writes; a failed picture writes nothing and
// stops no other.
TEST_F(Batch, WritesEachPicturesFilesIntoTheOutputFolder) {
  const std::string out = folder_.path("out");
  for (const std::string format : {"tsv", "csv", "json"}) {
    SCOPED_TRACE(format);
    // The folder goes before each format, or the files of the format before would turn up in
    // names_in(). The test does not create it again: the tool has to.
    std::filesystem::remove_all(out);
    const ToolRun run =
        run_tool(job({"--output-dir", out, "--format", format, "--marked", "png"}, all()));
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(lines_of(run.err).size(), 2u) << run.err;
    // The single runs write into a folder of their own, so their files do not mix with those of
    // the batch.
    const ScratchFolder outputs_folder;
    EXPECT_THAT(names_in(out), testing::UnorderedElementsAre(
                                   "first." + format, "first.marked.png", "second." + format,
                                   "second.marked.png", "third." + format, "third.marked.png"));
    // Output names come from the picture's stem: second.png gives out/second, to which ".tsv" or
    // ".marked.png" is added.
    for (const std::string& picture : good_) {
      const std::filesystem::path name =
          std::filesystem::path(out) / std::filesystem::path(picture).stem();
      EXPECT_EQ(read_text(name.string() + "." + format), single({"--format", format}, picture));
      const std::string marked = outputs_folder.path("marked.png");
      run_tool(job({"-o", outputs_folder.path("list"), "--marked", marked}, {picture}));
      EXPECT_EQ(read_text(name.string() + ".marked.png"), read_text(marked));
    }
  }
}

// Names one a line, from a file or from standard input, after those on the command line; a
// CR before a line's end and empty lines are left out.
TEST_F(Batch, ReadsThePicturesNamesFromAListOrStandardInput) {
  const std::string list = folder_.path("list.txt");
  // The list mixes a CR LF end, an empty line, a plain LF end and a last name without any line
  // end; it must still yield exactly three names.
  write_text(list, good_[1] + "\r\n\n" + damaged_ + "\n" + good_[2]);
  const ToolRun listed = run_tool(job({"--from", list}, {good_[0]}));
  // The "-" among the pictures asks for names from standard input, which run_tool() is given as
  // the list file.
  const ToolRun piped = run_tool(job({}, {good_[0], "-"}), StandardOutput::Captured, list);
  // This run names the same four pictures on the command line, in the order the other two should
  // arrive at, and is their reference.
  const ToolRun named = run_tool(job({}, {good_[0], good_[1], damaged_, good_[2]}));
  EXPECT_EQ(named.exit_code, 1);
  EXPECT_EQ(lines_of(named.out).size(), 4u);
  for (const ToolRun& run : {listed, piped}) {
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, named.out);
    EXPECT_EQ(run.err, named.err);
  }
  // Every picture good: status 0, nothing on standard error.
  const ToolRun good = run_tool(job({}, good_));
  EXPECT_EQ(good.exit_code, 0);
  EXPECT_EQ(good.err, "");
  // A list that cannot be read is the run's failure.
  const ToolRun missing = run_tool(job({"--from", folder_.path("absent.txt")}, {}));
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_THAT(missing.err, HasSubstr("absent.txt"));
  EXPECT_EQ(missing.out, "");
}

// Each case must end with status 2, no output and no output folder, though the pictures themselves
// are good.
TEST_F(Batch, RefusesOutputsThatCannotHoldEveryPicture) {
  const std::string out = folder_.path("out");
  const std::string other = folder_.path("other");
  std::filesystem::create_directory(other);
  // It shares the stem "first" with first.bmp but has another folder and extension; with
  // --output-dir both would go to the same output name.
  const std::string namesake = other + "/first.png";
  save_picture(worked_example_picture(), namesake, "PNG");
  // The problem is matched as the beginning of the message after the program's name, so "--jobs"
  // alone is enough where the wording does not matter.
  const struct {
    std::vector<std::string> args;
    std::string problem;
  } cases[] = {
      {job({"--marked", "m.png"}, good_), "--marked for several pictures needs --output-dir"},
      {job({"--output-dir", out, "--marked", "m.png"}, good_),
       "--marked with --output-dir needs png or bmp, not 'm.png'"},
      {job({"--output-dir", out}, {good_[0], namesake}), "two pictures would write " + out},
      {job({"--jobs", "0"}, good_), "--jobs needs a whole number from 1, not '0'"},
      {job({"--jobs", "two"}, good_), "--jobs"},
      {job({"--jobs", "+2"}, good_), "--jobs"},
      {job({"--from", "list", "-"}, good_), "the list of pictures is given twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const ToolRun run = run_tool(c.args);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, StartsWith("trazel-trace: " + c.problem));
    // This matters for the cases that pass --output-dir: the refusal has to come before the folder
    // is made.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
}  // namespace trazel
