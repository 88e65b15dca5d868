/*
 * Checks that render_metafile draws small enhanced and Windows metafiles on white, and that broken
 * ones end in a Failure with one fixed message. The fixtures build a well-formed file, with_byte
 * and with_le32 return patched copies of it, and failure_of turns the outcome into a string that
 * can be compared. The damaged cases each break one rule of the format, while the last two tests
 * sweep over every length and every byte position. Offsets in the patches count from the start of
 * the file, so they depend on the exact layout the fixtures write.
 */
#include "platform/pictures/metafile_reader.h"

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

// The colours must match exactly, without a tolerance, so the tests probe points well inside a
// shape or a gap and not its edges.
bool is_red(const QImage& image, int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); }
bool is_white(const QImage& image, int x, int y) {
  return image.pixel(x, y) == qRgb(255, 255, 255);
}

// Gives "rendered" on success, so one comparison covers both a wrong message and a missing
// failure. Exceptions of other types pass through and fail the test.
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
  // The exact size is left open; the image only has to reach the rectangle's far corner at (60,
  // 40). The red probe (35, 25) is the rectangle's centre.
  ASSERT_GE(image.width(), 61);
  ASSERT_GE(image.height(), 41);
  EXPECT_TRUE(is_red(image, 35, 25));
  EXPECT_TRUE(is_white(image, 3, 3));
  EXPECT_TRUE(is_white(image, 80, 25));
}

TEST(MetafileReader, WindowsMetafileDrawsItsRecordsAtScreenResolution) {
  const QImage image = render_metafile(fixtures::wmf::two_red_rectangles());
  // The page is 100 x 50 units at 96 per inch, which at 96 pixels per inch makes one unit a pixel.
  // The probes at 20, 50 and 80 are the middles of the left rectangle, the gap and the right one.
  ASSERT_EQ(image.size(), QSize(100, 50));
  EXPECT_TRUE(is_red(image, 20, 25));
  EXPECT_TRUE(is_white(image, 50, 25));
  EXPECT_TRUE(is_red(image, 80, 25));
}

TEST(MetafileReader, WindowsMetafileWithoutPlaceableHeaderRenders) {
  const QImage image =
      render_metafile(fixtures::wmf::file(fixtures::wmf::two_red_rectangles_records(), false));
  ASSERT_FALSE(image.isNull());
  // Without that header the file names no resolution, so the probe is relative: a fifth of the
  // width is unit 20 of 100, the middle of the left rectangle.
  EXPECT_TRUE(is_red(image, image.width() / 5, image.height() / 2));
}

struct DamagedCase {
  const char* name;
  // A function rather than the bytes, so the file is built when its test runs and not while the
  // tests are registered.
  std::function<Bytes()> bytes;
};

void PrintTo(const DamagedCase& damaged, std::ostream* out) { *out << damaged.name; }

class DamagedMetafile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedMetafile, IsNotValid) {
  EXPECT_EQ(failure_of(GetParam().bytes()), "Metafile is not valid");
}

// Works on its own copy, so the caller's file stays whole; at() throws on an offset outside the
// file instead of writing there.
Bytes with_byte(Bytes bytes, std::size_t at, std::uint8_t value) {
  bytes.at(at) = value;
  return bytes;
}

// Writes the low byte first, as the format stores it: 100 becomes 64 00 00 00 in hex.
Bytes with_le32(Bytes bytes, std::size_t at, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    bytes.at(at++) = static_cast<std::uint8_t>(value >> shift);
  }
  return bytes;
}

namespace emf = fixtures::emf;
namespace wmf = fixtures::wmf;

// Enhanced metafile offsets count from the header record, which is 88 bytes, so the size of 84 is
// one field short. In the Windows files the placeable header takes the first 22 bytes, so the
// standard header's type is at 22, the high byte of its version at 27 and its largest record at 22
// + 12.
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
                      // A walk that steps by the stored size would stay on this record for ever.
                      return emf::file(
                          {emf::record_with_size(43, 0, {10, 10, 60, 40}), emf::end_of_file()});
                    }},
        DamagedCase{"EmfRecordSizeNotWhole",
                    [] {
                      // The record really takes 8 + 4 * 4 = 24 bytes; 22 is no multiple of the
                      // 4-byte fields.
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
                      // The bounds were 99 and 49, so clearing the low byte of each field makes
                      // the whole field 0.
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
                      // Only the record's own size is wrong: the fixture takes the totals in the
                      // header from the bytes really present.
                      return wmf::file(
                          {wmf::record_with_words(0, 0x041B, {50, 40, 0, 0}), wmf::end_of_file()});
                    }},
        // The library allocates the largest record before reading one.
        DamagedCase{"WmfLargestRecordBeyondTheFile",
                    [] { return with_le32(wmf::two_red_rectangles(), 22 + 12, 0x7FFFFFFF); }},
        DamagedCase{"WmfLargestRecordOneWordBeyondTheFile",
                    [] {
                      // The file has 116 bytes or 58 words, so the header claims a record of 59,
                      // the smallest value that cannot be true.
                      const Bytes whole = wmf::two_red_rectangles();
                      return with_le32(whole, 22 + 12,
                                       static_cast<std::uint32_t>(whole.size() / 2 + 1));
                    }},
        DamagedCase{"WmfRecordRunningPastTheEnd",
                    [] {
                      // Twice this word count is 0xFFFFFFFE bytes. Added in 32 bits to the
                      // record's offset of 40 it would wrap round to 38, which looks like a place
                      // inside the file.
                      return wmf::file({wmf::record_with_words(0x7FFFFFFF, 0x041B, {50, 40, 0, 0}),
                                        wmf::end_of_file()});
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The header's description and pixel format are not drawn, so offsets that point
// outside the header record must not be followed.
TEST(MetafileReader, EnhancedMetafileHeaderOffsetsOutsideTheHeaderAreIgnored) {
  constexpr std::size_t kDescriptionLength = 60;
  constexpr std::size_t kDescriptionOffset = 64;
  struct Case {
    std::uint32_t length;
    std::uint32_t offset;
  };
  const Bytes whole = emf::red_rectangle();
  const std::uint32_t past_the_file = static_cast<std::uint32_t>(whole.size());
  // The header ends at 88 and the file at 168. The pairs cover an empty text past the header and
  // at the end of the file, a text lying over the first records, a length and offset near the
  // 32-bit limit, and an odd offset inside the header's first fields.
  for (const Case& description : {Case{0, 128}, Case{0, past_the_file}, Case{40, 88},
                                  Case{0xFFFFFFFF, 0xFFFFFFF0}, Case{3, 1}}) {
    const Bytes bytes = with_le32(with_le32(whole, kDescriptionLength, description.length),
                                  kDescriptionOffset, description.offset);
    const QImage image = render_metafile(bytes);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(is_red(image, 35, 25))
        << description.length << " characters at " << description.offset;
  }
}

// A header with the pixel format fields, which locate a descriptor far past the data.
TEST(MetafileReader, EnhancedMetafilePixelFormatOutsideTheHeaderIsIgnored) {
  Bytes bytes = emf::red_rectangle();
  Bytes extension;
  for (std::uint32_t field : {40u /* descriptor bytes */, 0x7FFFFFF0u /* at */, 0u /* OpenGL */}) {
    fixtures::put32(extension, field);
  }
  // The three fields go right behind the 88-byte header and push the records back by 12 bytes, so
  // the header's size becomes 100.
  bytes.insert(bytes.begin() + 88, extension.begin(), extension.end());
  bytes = with_le32(bytes, 4, 100);  // header record size
  // The total size is at byte 48 and has to be set after the insertion: it grows from 168 to 180.
  bytes = with_le32(bytes, 48, static_cast<std::uint32_t>(bytes.size()));
  const QImage image = render_metafile(bytes);
  ASSERT_FALSE(image.isNull());
  EXPECT_TRUE(is_red(image, 35, 25));
}

// Every cut loses the end record, so no truncated file reaches the libraries.
TEST(MetafileReader, EveryTruncationIsNotValid) {
  for (const Bytes& whole : {emf::red_rectangle(), wmf::two_red_rectangles()}) {
    // Stops one byte short of the full length, because the whole file does render.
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
      // Where the byte already has the value, the file is unchanged and simply renders.
      for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
        // The inner catch absorbs Failure, so the check trips only on exceptions of another type,
        // such as one let through from a library or the standard containers.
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
