#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/marker.h"
#include "engine/memory_canvas.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

class WorkedExample : public testing::Test {
 protected:
  void SetUp() override { save_picture(worked_example_picture(), picture_, "BMP"); }

  // The clicks, the options given and the picture, with a point as the separator
  // unless the options name another.
  std::vector<std::string> job(const std::vector<std::string>& options = {}) const {
    std::vector<std::string> args = worked_example_clicks();
    args.insert(args.end(), {"--separator", "."});
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(picture_);
    return args;
  }

  ScratchFolder folder_;
  const std::string picture_ = folder_.path("chart.bmp");
};

TEST_F(WorkedExample, WritesTheListToStandardOutput) {
  // The default tolerance of 5 % finds nothing more on this picture than exact matching.
  for (const std::vector<std::string>& tolerance :
       {std::vector<std::string>{}, {"--tolerance", "0"}, {"--tolerance", "5"}}) {
    const ToolRun run = run_tool(job(tolerance));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, kWorkedExampleList);
    EXPECT_EQ(run.out.size(), 54u);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(WorkedExample, ReplacesTheOutputFileWithTheList) {
  for (const std::vector<std::string>& output :
       {std::vector<std::string>{"-o", folder_.path("list.txt")},
        {"--output", folder_.path("list.txt")},
        {"--output=" + folder_.path("list.txt")}}) {
    write_text(folder_.path("list.txt"), std::string(500, 'x'));
    const ToolRun run = run_tool(job(output));
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(read_text(folder_.path("list.txt")), kWorkedExampleList);
    EXPECT_EQ(folder_.file_names(), (std::vector<std::string>{"chart.bmp", "list.txt"}));
  }
}

TEST_F(WorkedExample, ReadsAndWritesNumbersWithTheSeparatorGiven) {
  std::vector<std::string> args = worked_example_clicks();
  args.insert(args.end(),
              {"--separator", ",", "--x0", " 0,0", "--dx", "1,1e1", "--dy", "5,", picture_});
  const ToolRun run = run_tool(args);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "9,315\t2,350\r\n9,758\t2,400\r\n10,202\t2,667\r\n10,645\t2,700\r\n");
}

TEST_F(WorkedExample, LogarithmicAxesInterpolateOnTheLogarithm) {
  // Vertically 1 to 100 over 300 rows: the point 141 rows up lies at 10^(2 x 141 / 300).
  // Horizontally 1 to 1000 over 124 columns: column 105 lies at 10^(3 x 105 / 124).
  ToolRun run = run_tool(job({"--y0", "1", "--dy", "99", "--log-y"}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "9.315\t8.710\r\n9.758\t9.120\r\n10.202\t11.659\r\n10.645\t12.023\r\n");
  run = run_tool(job({"--x0", "1", "--dx", "999", "--log-x", "--format", "csv"}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_TRUE(run.out.starts_with("x,y\r\n346.995,2.350\r\n")) << run.out;
  // A log axis with a text that does not read fails as the window does.
  run = run_tool(job({"--x0", "one", "--log-x"}));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.err, "trazel-trace: 'one' is not a valid floating point value.\n");
}

TEST_F(WorkedExample, AcceptsOptionsInEitherForm) {
  const ToolRun run = run_tool({"--upper=0,40", "--lower", "+124,340", "--start=100,+200",
                                "--separator=.", "--tolerance=0", "--", picture_});
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, kWorkedExampleList);
}

TEST_F(WorkedExample, ATraceWithNoPointGivesAnEmptyList) {
  // An eyedropper click off the picture takes the no-colour value, which no pixel has.
  write_text(folder_.path("list.txt"), "old list\r\n");
  ToolRun run = run_tool(job({"--eyedropper", "-5,-5", "-o", folder_.path("list.txt")}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(read_text(folder_.path("list.txt")), "");

  // A blue curve started from a red pixel: the trace follows a colour found nowhere else.
  QImage picture = worked_example_picture(qRgb(0, 0, 255));
  picture.setPixel(kStartClick.x, kStartClick.y, kCurveRed);
  save_picture(picture, picture_, "BMP");
  run = run_tool(job());
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

TEST_F(WorkedExample, TheEyedropperChangesTheColourFollowed) {
  QImage picture = worked_example_picture(qRgb(0, 0, 255));
  picture.setPixel(kStartClick.x, kStartClick.y, kCurveRed);
  picture.setPixel(5, 100, qRgb(0, 0, 255));
  save_picture(picture, picture_, "BMP");
  const ToolRun run = run_tool(job({"--eyedropper", "5,100"}));
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, kWorkedExampleList);
}

Color color_of(QRgb pixel) { return make_color(qRed(pixel), qGreen(pixel), qBlue(pixel)); }

TEST_F(WorkedExample, TheMarkedPictureHoldsTheMarkersTheWindowDraws) {
  // The same picture with the three click markers and the four trace markers, drawn in
  // that order with a yellow fill on the engine's own in-memory picture.
  const QImage original = worked_example_picture();
  MemoryCanvas expected(original.width(), original.height());
  for (int y = 0; y < original.height(); ++y) {
    for (int x = 0; x < original.width(); ++x)
      expected.set_pixel(x, y, color_of(original.pixel(x, y)));
  }
  expected.set_fill_color(kYellow);
  for (const PixelPoint p : {kUpperClick, kLowerClick, kStartClick}) draw_marker(expected, p);
  for (const PixelPoint p : kWorkedExamplePoints) draw_marker(expected, p);

  // A name ending in .png, in either case, gives a PNG; any other a 24-bit bitmap.
  const struct {
    const char* name;
    std::string magic;
  } files[] = {{"marked.bmp", "BM"},
               {"marked.png", "\x89PNG\r\n\x1a\n"},
               {"MARKED.PNG", "\x89PNG\r\n\x1a\n"},
               {"marked.png.bmp", "BM"},
               {"marked", "BM"}};
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    const std::string marked = folder_.path(file.name);
    const ToolRun run = run_tool(job({"--marked", marked, "-o", folder_.path("list.txt")}));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(read_text(folder_.path("list.txt")), kWorkedExampleList);

    const std::string bytes = read_text(marked);
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes.substr(0, file.magic.size()), file.magic);
    if (file.magic == "BM") {
      EXPECT_EQ(static_cast<unsigned char>(bytes[28]), 24) << "bits per pixel";
    }

    const QImage written(QString::fromStdString(marked));
    ASSERT_EQ(written.size(), original.size());
    int differences = 0;
    for (int y = 0; y < written.height(); ++y) {
      for (int x = 0; x < written.width(); ++x) {
        if (color_of(written.pixel(x, y)) != expected.pixel(x, y)) ++differences;
      }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_EQ(color_of(written.pixel(120, 178)), kYellow) << "the last marker's centre";
  }
}

TEST(ToolRequests, HelpAndVersionGoToStandardOutput) {
  const ToolRun help = run_tool({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("Usage: trazel-trace [OPTIONS] PICTURE\n")) << help.out;
  for (const char* option :
       {"--upper X,Y",      "--lower X,Y",     "--start X,Y",       "--eyedropper X,Y",
        "--x0 TEXT",        "--dx TEXT",       "--y0 TEXT",         "--dy TEXT",
        "--tolerance TEXT", "--separator C",   "-o, --output FILE", "--marked FILE",
        "--log-x",          "--log-y",         "--colour RRGGBB",   "--frame auto",
        "--follow edge",    "--follow centre", "--format FORMAT",   "-h, --help",
        "--version",        "--axes auto"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(run_tool({"-h"}).out, help.out);
  // A help request wins over a job that could not run anyway.
  EXPECT_EQ(run_tool({"--help", "no-such-picture"}).exit_code, 0);

  const ToolRun version = run_tool({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, std::string("trazel-trace ") + TRAZEL_VERSION + "\n");
}

}  // namespace
}  // namespace trazel
