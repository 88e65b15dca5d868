/*
 * Runs the trace tool on small generated charts and checks its exit code, output and messages when
 * it finds the plot frame itself and when it follows a stroke's centre or edge. A shared fixture
 * saves each picture to a scratch folder and passes its path to the tool after the options.
 * Successful runs are compared with the worked example's list or with centres worked out by hand,
 * and failing runs must leave no output files behind.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

class FrameAndFollow : public testing::Test {
 protected:
  // Each call overwrites the same chart file, so a test can run several pictures in turn and the
  // folder still holds one picture.
  ToolRun run_job(const QImage& picture, const std::vector<std::string>& options) {
    save_picture(picture, picture_, "BMP");
    std::vector<std::string> args = {"--separator", "."};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(picture_);
    return run_tool(args);
  }

  // The worked example's picture with its frame drawn in black: a box from the upper
  // reference to the lower one, or only its left and lower sides.
  static QImage framed_example(bool box) {
    QImage picture = worked_example_picture();
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    // The two lines drawn in both variants already fix the frame: the left side starts at the
    // upper reference (0,40) and the lower side ends at the lower one (124,340).
    painter.drawLine(0, 40, 0, 340);
    painter.drawLine(0, 340, 124, 340);
    if (box) {
      painter.drawLine(0, 40, 124, 40);
      painter.drawLine(124, 40, 124, 340);
    }
    return picture;
  }

  ScratchFolder folder_;
  // Must stay declared after folder_, because members are initialised in declaration order and
  // this path is built from it.
  const std::string picture_ = folder_.path("chart.bmp");
};

TEST_F(FrameAndFollow, TheFrameFoundGivesTheClickedJob) {
  for (const bool box : {true, false}) {
    SCOPED_TRACE(box ? "box" : "axes");
    const ToolRun run = run_job(framed_example(box), {"--frame", "auto", "--colour", "FF0000"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, kWorkedExampleList);
    // Repeats the job with the option and its value joined by an equals sign, so both spellings
    // are covered.
    const ToolRun json =
        run_job(framed_example(box), {"--frame=auto", "--colour", "FF0000", "--format", "json"});
    EXPECT_NE(json.out.find("\"frame\": {\"left\": 0, \"top\": 40, \"right\": 124, "
                            "\"bottom\": 340, \"found\": true}"),
              std::string::npos)
        << json.out;
  }
}

TEST_F(FrameAndFollow, ThePointIsTheStrokesCentre) {
  // The worked example's strokes span rows 197-199, 194-196, 180 and 177-178.
  const ToolRun run =
      run_job(worked_example_picture(), {"--upper", "0,40", "--lower", "124,340", "--colour",
                                         "FF0000", "--follow", "centre", "--format", "json"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  // Rows 197-199 have their centre at 198, while the two rows 177-178 give the half row 177.5.
  for (const char* pixel : {"[105, 198]", "[110, 195]", "[115, 180]", "[120, 177.5]"}) {
    EXPECT_NE(run.out.find(std::string("\"pixel\": ") + pixel), std::string::npos) << pixel;
  }
  const ToolRun list = run_job(
      worked_example_picture(),
      {"--upper", "0,40", "--lower", "124,340", "--start", "100,200", "--follow", "centre"});
  // Columns 0 to 124 span 11 and rows 340 up to 40 span 5, so pixel (105, 198) gives 105 / 124 *
  // 11 = 9.315 and 142 / 300 * 5 = 2.367.
  EXPECT_EQ(list.out, "9.315\t2.367\r\n9.758\t2.417\r\n10.202\t2.667\r\n10.645\t2.708\r\n");
  // The edge, the default, is the window's point.
  const ToolRun edge =
      run_job(worked_example_picture(),
              {"--upper", "0,40", "--lower", "124,340", "--start", "100,200", "--follow", "edge"});
  EXPECT_EQ(edge.out, kWorkedExampleList);
}

TEST_F(FrameAndFollow, APictureWithoutAFrameOrAnEmptyFrameFails) {
  const struct {
    const char* what;
    QImage picture;
    std::vector<std::string> options;
    std::string message;
  } cases[] = {
      {"no frame",
       worked_example_picture(),
       {"--frame", "auto", "--colour", "FF0000"},
       "No plot frame found; give --upper and --lower."},
      {"no frame, a start given",
       worked_example_picture(),
       {"--frame", "auto", "--start", "100,200"},
       "No plot frame found; give --upper and --lower."},
      {"a frame with nothing inside",
       [] {
         // The black box stays so that a frame is still found; only the curve and the start
         // click's pixel are painted white.
         QImage picture = framed_example(true);
         for (const PixelPoint p : kWorkedExampleCurve)
           picture.setPixel(p.x, p.y, qRgb(255, 255, 255));
         picture.setPixel(kStartClick.x, kStartClick.y, qRgb(255, 255, 255));
         return picture;
       }(),
       {"--frame", "auto", "--colour", "FF0000", "--follow", "centre"},
       "No pixel of colour #FF0000 in the plot frame."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> options = c.options;
    // Both output files are requested so that the folder check below can show that a failed run
    // wrote neither.
    options.insert(options.end(),
                   {"-o", folder_.path("list.txt"), "--marked", folder_.path("marked.png")});
    const ToolRun run = run_job(c.picture, options);
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "trazel-trace: " + c.message + "\n");
    EXPECT_EQ(folder_.file_names(), std::vector<std::string>{"chart.bmp"});
  }
}

}  // namespace
}  // namespace trazel
