/*
 * Pins the table of picture formats and the two things derived from it. The order of
 * picture_formats matters, as picture_dialog_filters has to list the same formats in reverse.
 * find_picture_format must give the entry for an extension in any case of letters, or null.
 */
#include "platform/pictures/picture_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trazel {
namespace {

TEST(PictureRegistry, FormatsInRegistrationOrder) {
  struct Row {
    std::string extension;
    std::string description;
    PictureKind kind;
  };
  const std::vector<Row> expected = {
      {"wmf", "Metafiles", PictureKind::Metafile},
      {"emf", "Enhanced Metafiles", PictureKind::Metafile},
      {"ico", "Icons", PictureKind::Icon},
      {"bmp", "Bitmaps", PictureKind::Bitmap},
      {"jpeg", "JPEG Image File", PictureKind::Jpeg},
      {"jpg", "JPEG Image File", PictureKind::Jpeg},
  };
  const auto& formats = picture_formats();
  // The sizes must agree before the loop uses positions of expected as indexes into formats.
  ASSERT_EQ(formats.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(formats[i].extension, expected[i].extension);
    EXPECT_EQ(formats[i].description, expected[i].description);
    EXPECT_EQ(formats[i].kind, expected[i].kind) << expected[i].extension;
  }
}

// The order is the reverse of the registration: jpg, registered last, follows the All entry, and
// wmf, registered first, ends the list. The patterns inside All run in that same reversed order.
TEST(PictureRegistry, DialogFiltersAllFirstThenNewestRegistrationFirst) {
  EXPECT_EQ(picture_dialog_filters(), (std::vector<std::string>{
                                          "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)",
                                          "JPEG Image File (*.jpg)",
                                          "JPEG Image File (*.jpeg)",
                                          "Bitmaps (*.bmp)",
                                          "Icons (*.ico)",
                                          "Enhanced Metafiles (*.emf)",
                                          "Metafiles (*.wmf)",
                                      }));
}

TEST(PictureRegistry, FindsExtensionsWithoutRegardToCase) {
  const std::vector<std::pair<std::string, PictureKind>> cases = {
      {"bmp", PictureKind::Bitmap},   {"BMP", PictureKind::Bitmap}, {"Jpg", PictureKind::Jpeg},
      {"jPeG", PictureKind::Jpeg},    {"ICO", PictureKind::Icon},   {"Emf", PictureKind::Metafile},
      {"WMF", PictureKind::Metafile},
  };
  for (const auto& [extension, kind] : cases) {
    const PictureFormat* format = find_picture_format(extension);
    ASSERT_NE(format, nullptr) << extension;
    EXPECT_EQ(format->kind, kind) << extension;
  }
  // The entry carries its own lower-case spelling, not the text that was looked up.
  EXPECT_EQ(find_picture_format("Jpg")->extension, "jpg");
}

TEST(PictureRegistry, OtherExtensionsAreUnknown) {
  // The whole extension has to match, without its dot: jp is too short, and bmpx and .bmp have a
  // character too many.
  for (const char* extension : {"", "dib", "jp", "bmpx", "png", ".bmp", "bm p"}) {
    EXPECT_EQ(find_picture_format(extension), nullptr) << extension;
  }
}

}  // namespace
}  // namespace trazel
