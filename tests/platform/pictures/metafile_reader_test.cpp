#include "platform/metafile_reader.h"

#include <gtest/gtest.h>

#include <QColor>
#include <functional>
#include <ostream>
#include <string>

#include "engine/failure.h"
#include "tests/platform/pictures/metafile_fixtures.h"

namespace trazel {
namespace {

using fixtures::Bytes;

bool is_red(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); }
bool is_white(const QImage& image, int x, int y) {
  return image.pixel(x, y) == qRgb(255, 255, 255);
}

std::string failure_of(const Bytes& bytes) {
  try {
    render_metafile(bytes);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "rendered";
}

TEST(MetafileReader, EnhancedMetafileDrawsItsRecordsOnWhite) {
  const QImage image = render_metafile(fixtures::emf::red_rectangle());
  ASSERT_FALSE(image.isNull());
  ASSERT_GE(image.width(), 61);
  ASSERT_GE(image.height(), 41);
  EXPECT_TRUE(is_red(image, 35, 25));
  EXPECT_TRUE(is_white(image, 3, 3));
  EXPECT_TRUE(is_white(image, 80, 25));
}

TEST(MetafileReader, WindowsMetafileDrawsItsRecordsAtScreenResolution) {
  const QImage image = render_metafile(fixtures::wmf::two_red_rectangles());
  ASSERT_EQ(image.size(), QSize(100, 50));
  EXPECT_TRUE(is_red(image, 20, 25));
  EXPECT_TRUE(is_white(image, 50, 25));
  EXPECT_TRUE(is_red(image, 80, 25));
}

TEST(MetafileReader, WindowsMetafileWithoutPlaceableHeaderRenders) {
  const QImage image =
      render_metafile(fixtures::wmf::file(fixtures::wmf::two_red_rectangles_records(), false));
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(is_red(image, image.width() / 5, image.height() / 2));
}

struct DamagedCase {
  const char* name;
  std::function<Bytes()> bytes;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedMetafile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedMetafile, IsNotValid) {
  EXPECT_EQ(failure_of(GetParam().bytes()), "Metafile is not valid");
}

Bytes with_byte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

namespace emf = fixtures::emf;
namespace wmf = fixtures::wmf;

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMetafile,
    testing::Values(
        DamagedCase{"Empty", [] { return Bytes{}; }},
        DamagedCase{"Text", [] { return Bytes{'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}; }},
        DamagedCase{"EmfWithoutSignature", [] { return with_byte(emf::red_rectangle(), 40, 'X'); }},
        DamagedCase{"EmfHeaderTooShort", [] { return with_byte(emf::red_rectangle(), 4, 84); }},
        DamagedCase{"EmfWithoutEndRecord",
                    [] { return emf::file({emf::rectangle(10, 10, 60, 40)}); }},
        DamagedCase{"EmfRecordOfSizeZero",
                    [] {
                      return emf::file(
                          {emf::record_with_size(43, 0, {10, 10, 60, 40}), emf::end_of_file()});
                    }},
        DamagedCase{"EmfRecordSizeNotWhole",
                    [] {
                      return emf::file(
                          {emf::record_with_size(43, 22, {10, 10, 60, 40}), emf::end_of_file()});
                    }},
        DamagedCase{"EmfRecordRunningPastTheEnd",
                    [] {
                      return emf::file(
                          {emf::record_with_size(43, 4000, {10, 10, 60, 40}), emf::end_of_file()});
                    }},
        DamagedCase{"EmfDrawingNothingOnAnEmptyPage",
                    [] {
                      Bytes bytes = emf::file({emf::end_of_file()});
                      bytes[16] = bytes[20] = 0;  // bounds right and bottom
                      return bytes;
                    }},
        DamagedCase{"WmfUnknownHeaderType",
                    [] { return with_byte(wmf::two_red_rectangles(), 22, 7); }},
        DamagedCase{"WmfUnknownVersion",
                    [] { return with_byte(wmf::two_red_rectangles(), 27, 0x05); }},
        DamagedCase{"WmfWithoutEndRecord",
                    [] { return wmf::file({wmf::rectangle(0, 0, 40, 50)}); }},
        DamagedCase{"WmfRecordOfSizeZero",
                    [] {
                      return wmf::file(
                          {wmf::record_with_words(0, 0x041B, {50, 40, 0, 0}), wmf::end_of_file()});
                    }},
        DamagedCase{"WmfRecordRunningPastTheEnd",
                    [] {
                      return wmf::file({wmf::record_with_words(0x7FFFFFFF, 0x041B, {50, 40, 0, 0}),
                                        wmf::end_of_file()});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Every cut loses the end record, so no truncated file reaches the libraries.
TEST(MetafileReader, EveryTruncationIsNotValid) {
  for (const Bytes& whole : {emf::red_rectangle(), wmf::two_red_rectangles()}) {
    for (std::size_t length = 0; length < whole.size(); ++length) {
      const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
      EXPECT_EQ(failure_of(cut), "Metafile is not valid") << "cut at " << length;
    }
  }
}

// A changed byte anywhere either still renders or fails cleanly; under the
// sanitizers this also shows that the libraries read nothing out of bounds.
TEST(MetafileReader, AnyChangedByteRendersOrFailsCleanly) {
  for (const Bytes& whole : {emf::red_rectangle(), wmf::two_red_rectangles()}) {
    for (std::size_t at = 0; at < whole.size(); ++at) {
      for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
        EXPECT_NO_THROW({
          try {
            render_metafile(with_byte(whole, at, value));
          } catch (const Failure&) {
          }
        }) << "byte "
           << at << " set to " << int{value};
      }
    }
  }
}

}  // namespace
}  // namespace trazel
