/*
 * Checks that the traced list depends on a picture's pixels and not on its file format or name.
 * The tests write BMP, PNG, JPEG, GIF, TIFF and WebP files into a scratch folder, run the tool on
 * them and compare its list with the one from a bitmap or with the worked example's known list.
 * The transparency test also reads back the marked picture to see how the pixels were blended, and
 * the last test feeds in truncated files and expects an error message.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/picture_encoders.h"
#include "tests/support/scratch_folder.h"
#include "tests/tools/test_pictures.h"
#include "tests/tools/tool_runner.h"

namespace trazel {
namespace {

// Adds the separator and the picture's path after the job's own options. The tests built on
// worked_example_clicks assemble their command lines themselves.
ToolRun trace(const std::vector<std::string>& job, const std::string& picture) {
  std::vector<std::string> args = job;
  args.insert(args.end(), {"--separator", ".", picture});
  return run_tool(args);
}

TEST(PictureFormats, ABitmapAndAPngOfTheSamePixelsGiveTheSameList) {
  const ScratchFolder folder;
  const std::string original = std::string(TRAZEL_SOURCE_DIR) + "/samples/smooth_curve.bmp";
  const QImage chart(QString::fromStdString(original));
  ASSERT_FALSE(chart.isNull());
  // Misleading names: the content decides.
  save_picture(chart, folder.path("png-named.bmp"), "PNG");
  save_picture(chart, folder.path("bmp-named.png"), "BMP");
  const std::vector<std::string> job = {"--upper", "50,30", "--lower", "370,270", "--start",
                                        "58,139",  "--dx",  "10",      "--dy",    "8"};

  const ToolRun from_original = trace(job, original);
  ASSERT_EQ(from_original.exit_code, 0) << from_original.err;
  // Guards the comparisons below against agreeing on next to nothing: at about 13 bytes a line,
  // 500 bytes are some 38 points.
  EXPECT_GT(from_original.out.size(), 500u);
  for (const char* name : {"png-named.bmp", "bmp-named.png"}) {
    const ToolRun run = trace(job, folder.path(name));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, from_original.out) << name;
  }
}

TEST(PictureFormats, TransparentPixelsAreShownOverWhite) {
  // Transparent pixels hold red, the curve's colour, so a reader that dropped the alpha
  // would hand the trace a picture full of curve.
  const QImage opaque = worked_example_picture();
  // ARGB32 is not premultiplied, so a pixel with alpha 0 can still hold red. A premultiplied
  // format would lose that colour and with it the point of the test.
  QImage picture = opaque.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (picture.pixel(x, y) != kCurveRed) picture.setPixel(x, y, qRgba(255, 0, 0, 0));
    }
  }
  // Alpha 128 of 255 lets 127 parts of the white through, so black blends to 127, inside the range
  // accepted below.
  picture.setPixel(60, 100, qRgba(0, 0, 0, 128));
  const ScratchFolder folder;
  save_picture(picture, folder.path("chart.png"), "PNG");

  std::vector<std::string> args = worked_example_clicks();
  // The marked picture is how the test gets to see the pixels after blending.
  args.insert(args.end(), {"--marked", folder.path("marked.bmp"), "--separator", ".",
                           folder.path("chart.png")});
  const ToolRun run = run_tool(args);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.out, kWorkedExampleList);

  const QImage marked(QString::fromStdString(folder.path("marked.bmp")));
  // A picture that failed to load has size 0 by 0 and stops the test here, before pixels are read
  // from it.
  ASSERT_EQ(marked.size(), picture.size());
  EXPECT_EQ(marked.pixel(10, 10), qRgb(255, 255, 255));
  // Half-covering black over white is the grey half way, 127.5, rounded either way.
  const QRgb half = marked.pixel(60, 100);
  EXPECT_TRUE(qRed(half) == qGreen(half) && qGreen(half) == qBlue(half)) << std::hex << half;
  EXPECT_GE(qRed(half), 127);
  EXPECT_LE(qRed(half), 128);
}

TEST(PictureFormats, AJpegIsReadByItsContent) {
  // A blue band filling whole 16-pixel blocks comes through JPEG compression almost
  // unchanged; the default tolerance of 5 % takes up the rest.
  QImage picture(160, 160, QImage::Format_RGB32);
  picture.fill(Qt::white);
  // Rows 64 to 79 are exactly one row of blocks (64 is 4 times 16), so no block mixes blue with
  // white and the band's edges stay sharp.
  for (int y = 64; y < 80; ++y) {
    for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(20, 40, 200));
  }
  const ScratchFolder folder;
  save_picture(picture, folder.path("chart.bmp"), "BMP");
  save_picture(picture, folder.path("chart.dat"), "JPG");
  // The start lies on row 79, the band's lowest.
  const std::vector<std::string> job = {"--upper", "8,8", "--lower", "150,150", "--start", "20,79"};

  const ToolRun from_bitmap = trace(job, folder.path("chart.bmp"));
  ASSERT_EQ(from_bitmap.exit_code, 0) << from_bitmap.err;
  // One line a point: the trace goes on in steps of five columns from the start at 20, and 25, 30
  // and so on to 145, short of the frame's edge at 150, makes 25.
  EXPECT_EQ(std::count(from_bitmap.out.begin(), from_bitmap.out.end(), '\n'), 25);
  const ToolRun from_jpeg = trace(job, folder.path("chart.dat"));
  EXPECT_EQ(from_jpeg.exit_code, 0) << from_jpeg.err;
  EXPECT_EQ(from_jpeg.out, from_bitmap.out);
}

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// the tool opens it. Binary mode keeps the bytes unchanged.
void write_bytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST(PictureFormats, AGifATiffAndAWebpAreReadByTheirContent) {
  const QImage chart = worked_example_picture();
  const int width = chart.width();
  const int height = chart.height();
  std::vector<std::uint8_t> indices;  // 0 white, 1 the curve
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = chart.pixel(x, y);
      indices.push_back(pixel == kCurveRed ? 1 : 0);
      rgb.insert(rgb.end(),
                 {static_cast<std::uint8_t>(qRed(pixel)), static_cast<std::uint8_t>(qGreen(pixel)),
                  static_cast<std::uint8_t>(qBlue(pixel))});
    }
  }
  std::vector<std::uint8_t> rgba;
  // Goes through rgb three bytes at a time and adds an opaque alpha, since the WebP encoder is
  // given four bytes a pixel.
  for (std::size_t i = 0; i < rgb.size(); i += 3) {
    rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  }
  const ScratchFolder folder;
  // The palette's order has to match indices: entry 0 is white, entry 1 the curve's red. A pixel
  // of another colour would come out white.
  write_bytes(folder.path("chart.dat1"),
              encode_gif(width, height, {0xFFFFFF, 0xFF0000}, {{0, 0, width, height, indices}}));
  // Unlike the other two encoders, this one takes the path and writes the file itself.
  encode_tiff(folder.path("chart.dat2"), {{width, height, 8, 3, 2, 5, 0, rgb, {}}});  // RGB, LZW
  write_bytes(folder.path("chart.dat3"), encode_webp_lossless(width, height, rgba));

  std::vector<std::string> args = worked_example_clicks();
  args.insert(args.end(), {"--separator", "."});
  for (const char* name : {"chart.dat1", "chart.dat2", "chart.dat3"}) {
    // A fresh copy for each file, so that the paths do not pile up on one command line.
    std::vector<std::string> job = args;
    job.push_back(folder.path(name));
    const ToolRun run = run_tool(job);
    EXPECT_EQ(run.exit_code, 0) << name << ": " << run.err;
    EXPECT_EQ(run.out, kWorkedExampleList) << name;
  }
}

TEST(PictureFormats, ABrokenGifTiffOrWebpFailsWithItsMessage) {
  const ScratchFolder folder;
  const struct {
    const char* name;
    // Built with an explicit length because the bytes contain zeros: from a plain literal, the
    // TIFF's string would end after "II*". Each one starts with its format's signature and breaks
    // off after 8 or 12 bytes, so the error names the format although the file is unusable.
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut.gif", std::string("GIF89a\x04\x00", 8), "Not a valid GIF picture"},
      {"cut.tif", std::string("II*\0\xff\xff\xff\x7f", 8), "Not a valid TIFF picture"},
      {"cut.webp", std::string("RIFF\4\0\0\0WEBP", 12), "Not a valid WebP picture"},
  };
  for (const auto& c : cases) {
    write_bytes(folder.path(c.name), std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
    std::vector<std::string> args = worked_example_clicks();
    args.push_back(folder.path(c.name));
    const ToolRun run = run_tool(args);
    EXPECT_NE(run.exit_code, 0) << c.name;
    EXPECT_TRUE(run.out.empty()) << c.name;
    // Searches for the message within the error output, which may hold other text around it.
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
  }
}

}  // namespace
}  // namespace trazel
