#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

// The worked example's job with the references given and the curve's colour named
// instead of clicked.
class ColourOption : public testing::Test {
 protected:
  ToolRun run_job(const QImage& picture, const std::vector<std::string>& options) {
    save_picture(picture, picture_, "BMP");
    std::vector<std::string> args = {"--upper", "0,40", "--lower", "124,340", "--separator", "."};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(picture_);
    return run_tool(args);
  }

  ScratchFolder folder_;
  const std::string picture_ = folder_.path("chart.bmp");
};

TEST_F(ColourOption, StartsAtTheCurvesFirstPixelOfThatColour) {
  // The first red pixel in the frame is the start pixel of the worked example, so the
  // job is the one clicked there, whichever way the colour is spelled.
  for (const char* colour : {"FF0000", "#FF0000", "ff0000", "#fF0000"}) {
    SCOPED_TRACE(colour);
    const ToolRun run = run_job(worked_example_picture(), {"--colour", colour});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, kWorkedExampleList);
  }
}

TEST_F(ColourOption, PixelsOutsideTheFrameDoNotStartTheTrace) {
  // Red on the frame's left column, on its top and bottom rows and left of it: the
  // start is still the first red pixel inside.
  QImage picture = worked_example_picture();
  for (const PixelPoint p : std::vector<PixelPoint>{{0, 100}, {50, 40}, {60, 340}, {3, 345}}) {
    picture.setPixel(p.x, p.y, kCurveRed);
  }
  const ToolRun run = run_job(picture, {"--colour", "#FF0000"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, kWorkedExampleList);
}

TEST_F(ColourOption, TheColourGivenIsFollowedFromTheStartGiven) {
  // The start pixel is white here: the colour comes from the option, not from it.
  QImage picture = worked_example_picture();
  picture.setPixel(kStartClick.x, kStartClick.y, qRgb(255, 255, 255));
  const ToolRun run = run_job(picture, {"--start", "100,200", "--colour", "ff0000"});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, kWorkedExampleList);
}

TEST_F(ColourOption, TheToleranceAppliesToTheColourGiven) {
  // 0xF5 lies within 5 % of 0xFF: the default tolerance finds the curve, exact matching not.
  const QImage picture = worked_example_picture(qRgb(0xF5, 0, 0));
  EXPECT_EQ(run_job(picture, {"--colour", "FF0000"}).out, kWorkedExampleList);
  const ToolRun exact = run_job(picture, {"--colour", "FF0000", "--tolerance", "0"});
  EXPECT_EQ(exact.exit_code, 1);
  EXPECT_EQ(exact.err, "trazel-trace: No pixel of colour #FF0000 in the plot frame.\n");
}

TEST_F(ColourOption, AColourFoundNowhereFailsAndWritesNothing) {
  write_text(folder_.path("list.txt"), "old\r\n");
  const ToolRun run =
      run_job(worked_example_picture(), {"--colour", "00ff7f", "-o", folder_.path("list.txt"),
                                         "--marked", folder_.path("marked.bmp")});
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "trazel-trace: No pixel of colour #00FF7F in the plot frame.\n");
  EXPECT_EQ(read_text(folder_.path("list.txt")), "old\r\n");
  EXPECT_FALSE(file_exists(folder_.path("marked.bmp")));
}

}  // namespace
}  // namespace trazel
