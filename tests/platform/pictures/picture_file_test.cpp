/*
 * Checks how a path leads to an extension, a Picture or a preview image. Each PictureFile test
 * writes real bytes into a folder of its own through files_, hands the path to read_picture_file
 * or read_picture_preview, and looks at what comes back. Bitmaps and JPEGs have to fill the bitmap
 * of a Picture, icons and metafiles only its display_only image. A failed read throws Failure,
 * whose text failure_of hands to the expectations, while a failed preview is a null image.
 */
#include "platform/pictures/picture_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QColor>
#include <string>

#include "engine/failure.h"
#include "tests/platform/pictures/metafile_fixtures.h"
#include "tests/platform/pictures/test_files.h"

namespace trazel {
namespace {

using fixtures::Bytes;
using testing::MatchesRegex;

TEST(FileExtension, IsTheTextAfterTheLastDotOfTheName) {
  // The case is kept as typed, and only dots in the last part of the path count: /data.2024/chart
  // gives an empty extension. A leading dot counts too, so .hidden gives hidden.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/ana/chart.bmp", "bmp"},
      {"chart.BMP", "BMP"},
      {"chart.tar.Gz", "Gz"},
      {"chart", ""},
      {"chart.", ""},
      {"/data.2024/chart", ""},
      {"data.2024/chart.jpg", "jpg"},
      {"/home/ana/.hidden", "hidden"},
      {"", ""},
  };
  for (const auto& [path, extension] : cases) {
    EXPECT_EQ(file_extension(path), extension) << path;
  }
}

// A 3 x 2 picture whose every pixel differs, so that rows and channels cannot mix.
QImage chart_image() {
  QImage image(3, 2, QImage::Format_RGB32);
  for (int y = 0; y < 2; ++y) {
    // Red grows with x, green with y and blue with both: pixel (2, 1) gets 90, 120 and 15.
    for (int x = 0; x < 3; ++x) image.setPixel(x, y, qRgb(40 * x + 10, 100 * y + 20, 7 * x + y));
  }
  return image;
}

class PictureFile : public testing::Test {
 protected:
  // Gives the message of the Failure that a read throws, or "read" when it succeeds, so that one
  // EXPECT_EQ catches both a wrong message and a missing failure. Any other exception passes
  // through and fails the test.
  std::string failure_of(const std::string& path) {
    try {
      read_picture_file(path);
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "read";
  }

  TestFiles files_;
};

TEST_F(PictureFile, BitmapsOfAnyCaseAreReadForWork) {
  for (const char* name : {"chart.bmp", "chart.BMP", "chart.Bmp"}) {
    const Picture picture = read_picture_file(files_.write(name, encoded(chart_image(), "bmp")));
    // An empty optional must end the test here, as the lines below dereference it.
    ASSERT_TRUE(picture.bitmap.has_value()) << name;
    EXPECT_TRUE(picture.display_only.isNull());
    EXPECT_EQ(picture.width(), 3);
    EXPECT_EQ(picture.height(), 2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 3; ++x) EXPECT_EQ(picture.bitmap->at(x, y), chart_image().pixel(x, y));
    }
  }
}

TEST_F(PictureFile, JpegsAreDecodedIntoBitmaps) {
  for (const char* name : {"photo.jpg", "photo.JPEG"}) {
    const Picture picture =
        read_picture_file(files_.write(name, encoded(filled_image(40, 30, Qt::white), "jpg")));
    // Only the size is compared, since JPEG is lossy and pixels need not come back exactly.
    ASSERT_TRUE(picture.bitmap.has_value()) << name;
    EXPECT_EQ(picture.width(), 40);
    EXPECT_EQ(picture.height(), 30);
  }
}

TEST_F(PictureFile, IconsAndMetafilesAreForDisplayOnly) {
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"app.ico", encoded(filled_image(24, 16, Qt::red), "ico")},
      {"drawing.EMF", fixtures::emf::red_rectangle()},
      {"drawing.wmf", fixtures::wmf::two_red_rectangles()},
  };
  for (const auto& [name, bytes] : cases) {
    const Picture picture = read_picture_file(files_.write(name, bytes));
    EXPECT_FALSE(picture.bitmap.has_value()) << name;
    ASSERT_FALSE(picture.display_only.isNull()) << name;
    EXPECT_EQ(picture.width(), picture.display_only.width());
    EXPECT_EQ(picture.height(), picture.display_only.height());
  }
  // app.ico is still there from the loop, as files_ keeps its folder until the test ends.
  EXPECT_EQ(read_picture_file(files_.path("app.ico")).display_only.size(), QSize(24, 16));
}

TEST_F(PictureFile, UnknownExtensionsAreNamedAsTyped) {
  const Bytes bitmap = encoded(chart_image(), "bmp");
  // The content of these three files is a valid bitmap, so the extension alone must cause the
  // failure.
  EXPECT_EQ(failure_of(files_.write("chart.dib", bitmap)), "Unknown picture file extension (.dib)");
  EXPECT_EQ(failure_of(files_.write("chart.Png", bitmap)), "Unknown picture file extension (.Png)");
  EXPECT_EQ(failure_of(files_.write("chart", bitmap)), "Unknown picture file extension (.)");
  // The extension is judged before the file is opened: a missing .tif is reported as unknown, not
  // as a file that cannot be opened.
  EXPECT_EQ(failure_of(files_.path("missing.tif")), "Unknown picture file extension (.tif)");
}

TEST_F(PictureFile, MissingFilesCannotBeOpened) {
  for (const char* name : {"missing.bmp", "missing.jpg", "missing.ico", "missing.emf"}) {
    EXPECT_EQ(failure_of(files_.path(name)), "Cannot open file " + files_.path(name));
  }
}

TEST_F(PictureFile, ContentNotSuitingTheExtensionGivesThatReadersMessage) {
  const Bytes bitmap = encoded(chart_image(), "bmp");
  // Only the form of the number is fixed. MatchesRegex has to match the whole message, not a part
  // of it.
  EXPECT_THAT(failure_of(files_.write("chart.jpg", bitmap)), MatchesRegex("JPEG error #[0-9]+"));
  EXPECT_EQ(failure_of(files_.write("chart.ico", bitmap)), "Icon image is not valid");
  EXPECT_EQ(failure_of(files_.write("chart.emf", bitmap)), "Metafile is not valid");
  EXPECT_EQ(failure_of(files_.write("chart.wmf", bitmap)), "Metafile is not valid");
  EXPECT_EQ(failure_of(files_.write("photo.bmp", encoded(chart_image(), "jpg"))),
            "Bitmap image is not valid");
}

TEST_F(PictureFile, PreviewOfABitmapHasItsPixels) {
  const QImage preview =
      read_picture_preview(files_.write("chart.bmp", encoded(chart_image(), "bmp")));
  ASSERT_EQ(preview.format(), QImage::Format_RGB32);
  EXPECT_EQ(preview, chart_image());
}

TEST_F(PictureFile, PreviewOfEveryReadableKindHasItsSize) {
  const std::vector<std::pair<std::string, Bytes>> cases = {
      {"photo.jpg", encoded(filled_image(40, 30, Qt::white), "jpg")},
      {"app.ico", encoded(filled_image(24, 16, Qt::red), "ico")},
      {"drawing.wmf", fixtures::wmf::two_red_rectangles()},
  };
  for (const auto& [name, bytes] : cases) {
    const Picture picture = read_picture_file(files_.write(name, bytes));
    EXPECT_EQ(read_picture_preview(files_.path(name)).size(),
              QSize(picture.width(), picture.height()))
        << name;
  }
  // The enhanced metafile only has to give some image; its size is not compared.
  EXPECT_FALSE(
      read_picture_preview(files_.write("drawing.emf", fixtures::emf::red_rectangle())).isNull());
}

TEST_F(PictureFile, NoPreviewForWhatIsNoReadablePicture) {
  const Bytes garbage = {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e', ' ', 'h', 'e', 'r', 'e'};
  for (const char* name :
       {"garbage.bmp", "garbage.jpg", "garbage.ico", "garbage.emf", "garbage.wmf"}) {
    // Unlike read_picture_file, the preview must not throw: an escaping Failure would fail the
    // test.
    EXPECT_TRUE(read_picture_preview(files_.write(name, garbage)).isNull()) << name;
  }
  EXPECT_TRUE(
      read_picture_preview(files_.write("chart.dib", encoded(chart_image(), "bmp"))).isNull());
  EXPECT_TRUE(read_picture_preview(files_.write("empty.bmp", {})).isNull());
  EXPECT_TRUE(read_picture_preview(files_.path("missing.bmp")).isNull());
  // An empty name makes path() return the folder itself, so this asks for the preview of a folder.
  EXPECT_TRUE(read_picture_preview(files_.path("")).isNull());
}

}  // namespace
}  // namespace trazel
