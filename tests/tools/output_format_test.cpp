/*
 * Runs the tool on the worked example's picture and checks what it prints or writes as tsv, csv
 * and json. The fixture saves the picture into its scratch folder before a test starts, and
 * run_job places the test's options between the example's clicks and the picture's path, which
 * comes last. The text formats are compared byte for byte; JSON goes through json_of and is
 * checked value by value.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

class OutputFormat : public testing::Test {
 protected:
  void SetUp() override { save_picture(worked_example_picture(), picture_, "BMP"); }

  ToolRun run_job(const std::vector<std::string>& options) const {
    std::vector<std::string> args = worked_example_clicks();
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(picture_);
    return run_tool(args);
  }

  // A parse error fails the test without stopping it. The object returned is then empty, so later
  // look-ups give default values instead of crashing.
  QJsonObject json_of(const std::string& text) const {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document.object();
  }

  // Must stay above picture_: members are initialised in the order of their declaration, and
  // picture_ asks this folder for its path.
  ScratchFolder folder_;
  const std::string picture_ = folder_.path("chart.bmp");
};

TEST_F(OutputFormat, TsvIsTheWindowsList) {
  const ToolRun run = run_job({"--separator", ".", "--format", "tsv"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, kWorkedExampleList);
}

TEST_F(OutputFormat, CsvHasAHeaderAndAPointWhateverTheSeparator) {
  const std::string expected =
      "x,y\r\n9.315,2.350\r\n9.758,2.400\r\n10.202,2.667\r\n10.645,2.700\r\n";
  // The comma is the telling case: as a decimal sign it would turn 9.315,2.350 into 9,315,2,350,
  // four fields instead of two.
  for (const char* separator : {".", ","}) {
    SCOPED_TRACE(separator);
    const ToolRun run = run_job({"--separator", separator, "--format", "csv"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, expected);
    // The same bytes go to a file.
    const std::string list = folder_.path("list.csv");
    ASSERT_EQ(run_job({"--separator", separator, "--format=csv", "-o", list}).exit_code, 0);
    EXPECT_EQ(read_text(list), expected);
  }
}

TEST_F(OutputFormat, JsonHoldsTheFrameTheColourAndEveryPoint) {
  const std::string file = folder_.path("points.json");
  // The comma must not reach the JSON either: a number written 9,3145 would make json_of report a
  // parse error.
  const ToolRun run = run_job({"--separator", ",", "--format", "json", "-o", file});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  const QJsonObject json = json_of(read_text(file));

  const QJsonObject references = json["references"].toObject();
  EXPECT_EQ(references["upper"].toArray(), QJsonArray({0, 40}));
  EXPECT_EQ(references["lower"].toArray(), QJsonArray({124, 340}));
  const QJsonObject frame = json["frame"].toObject();
  EXPECT_EQ(frame["left"].toInt(), 0);
  EXPECT_EQ(frame["top"].toInt(), 40);
  EXPECT_EQ(frame["right"].toInt(), 124);
  EXPECT_EQ(frame["bottom"].toInt(), 340);
  // With true as the default, a missing or non-boolean value fails too.
  EXPECT_EQ(frame["found"].toBool(true), false);
  EXPECT_EQ(json["colour"].toString().toStdString(), "#FF0000");

  // The values are the singles themselves, not the list's three decimals.
  const struct {
    // The values follow from the frame: 105 of its 124 columns, times 11, is 9.3145161, and row
    // 199 lies 141 of 300 rows above the lower edge, which times 5 is 2.35.
    PixelPoint pixel;
    double x;
    double y;
  } expected[] = {{{105, 199}, 9.3145161, 2.3499999},
                  {{110, 196}, 9.7580643, 2.4000001},
                  {{115, 180}, 10.201613, 2.6666667},
                  {{120, 178}, 10.645161, 2.7000000}};
  const QJsonArray points = json["points"].toArray();
  ASSERT_EQ(points.size(), 4);
  for (int i = 0; i < 4; ++i) {
    const QJsonObject point = points[i].toObject();
    EXPECT_EQ(point["pixel"].toArray(), QJsonArray({expected[i].pixel.x, expected[i].pixel.y}));
    // The margin is narrow enough to reject a rounded value: the list's 9.315 is about 0.0005 away
    // from 9.3145161.
    EXPECT_NEAR(point["x"].toDouble(), expected[i].x, 1e-6);
    EXPECT_NEAR(point["y"].toDouble(), expected[i].y, 1e-6);
  }
}

TEST_F(OutputFormat, AnEmptyTraceGivesAnEmptyListInEveryFormat) {
  // Ends with --format on purpose, so that each run only has to supply the format's name as the
  // last element.
  const std::vector<std::string> nothing_found = {"--eyedropper", "-5,-5", "--format"};
  std::vector<std::string> args = nothing_found;
  args.push_back("csv");
  EXPECT_EQ(run_job(args).out, "x,y\r\n");
  args.back() = "json";
  const ToolRun json = run_job(args);
  // Finding no points is a result, not an error.
  EXPECT_EQ(json.exit_code, 0) << json.err;
  EXPECT_TRUE(json_of(json.out)["points"].toArray().isEmpty());
  // The eyedropper off the picture took no colour at all.
  EXPECT_TRUE(json_of(json.out)["colour"].isNull());
}

}  // namespace
}  // namespace trazel
