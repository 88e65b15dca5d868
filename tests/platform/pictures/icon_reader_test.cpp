/*
 * Checks that read_icon gives the picture of an icon file, picks the largest of several, and
 * reports damaged files with one fixed message. The inputs are icons that Qt encodes from flat
 * coloured images, so a single pixel shows which image was read. Two helpers work on those bytes:
 * one merges single icons into one file, the other overwrites the image count that the header
 * claims.
 */
#include "platform/pictures/icon_reader.h"

#include <gtest/gtest.h>

#include <QColor>

#include "engine/failure.h"
#include "tests/platform/pictures/metafile_fixtures.h"
#include "tests/platform/pictures/test_files.h"

namespace trazel {
namespace {

using fixtures::Bytes;

constexpr std::size_t kIconHeader = 6;
constexpr std::size_t kIconEntry = 16;

// One icon file holding the single images of several Qt-written icons.
Bytes icon_of_several(const std::vector<Bytes>& single_icons) {
  // Relies on each input holding one entry with its image right behind it, so the image starts at
  // byte 6 + 16 = 22.
  Bytes header;
  fixtures::put16(header, 0);
  fixtures::put16(header, 1);  // icon
  fixtures::put16(header, static_cast<std::uint32_t>(single_icons.size()));
  Bytes entries;
  Bytes images;
  // The images follow the complete directory: with three icons the first lies at 6 + 3 * 16 = 54.
  std::size_t offset = kIconHeader + kIconEntry * single_icons.size();
  for (const Bytes& single : single_icons) {
    const Bytes image(single.begin() + kIconHeader + kIconEntry, single.end());
    // The last four bytes of an entry are the image's offset, which was right only in the single
    // file; the other twelve are copied as they are.
    entries.insert(entries.end(), single.begin() + kIconHeader,
                   single.begin() + kIconHeader + kIconEntry - 4);
    fixtures::put32(entries, static_cast<std::uint32_t>(offset));
    fixtures::append(images, image);
    offset += image.size();
  }
  fixtures::append(header, entries);
  fixtures::append(header, images);
  return header;
}

// The count is stored low byte first at bytes 4 and 5. The directory itself is not extended, so a
// raised count claims entries that are not there.
Bytes with_image_count(Bytes icon, std::uint32_t count) {
  icon.at(4) = static_cast<std::uint8_t>(count);
  icon.at(5) = static_cast<std::uint8_t>(count >> 8);
  return icon;
}

TEST(IconReader, ReadsTheImageOfAnIcon) {
  const QImage icon = read_icon(encoded(filled_image(24, 16, Qt::red), "ico"));
  ASSERT_EQ(icon.size(), QSize(24, 16));
  EXPECT_EQ(icon.pixel(5, 5), qRgb(255, 0, 0));
}

// The largest image stands in the middle, so taking the first or the last one would fail.
TEST(IconReader, ChoosesTheLargestImage) {
  const Bytes icon = icon_of_several({encoded(filled_image(16, 16, Qt::red), "ico"),
                                      encoded(filled_image(48, 32, Qt::green), "ico"),
                                      encoded(filled_image(32, 32, Qt::blue), "ico")});
  const QImage largest = read_icon(icon);
  ASSERT_EQ(largest.size(), QSize(48, 32));
  EXPECT_EQ(largest.pixel(5, 5), qRgb(0, 255, 0));
}

TEST(IconReader, DamagedIconsAreNotValid) {
  const Bytes whole = encoded(filled_image(16, 16, Qt::red), "ico");
  // The computed count is the smallest whose directory no longer fits: for a file of 100 bytes, 94
  // / 16 + 1 = 6 entries would need 6 + 96 = 102 bytes.
  const std::vector<Bytes> damaged = {
      {},
      {'n', 'o', ' ', 'i', 'c', 'o', 'n'},
      Bytes(whole.begin(), whole.begin() + kIconHeader + kIconEntry),  // no image
      Bytes(whole.begin(), whole.begin() + 30),                        // image cut short
      with_image_count(whole, 0xFFFF),  // Qt would try every claimed image
      with_image_count(whole,
                       static_cast<std::uint32_t>((whole.size() - kIconHeader) / kIconEntry + 1)),
      {0, 0, 1, 0, 0x01, 0xFF, 0x0F},  // a directory of 65281 entries in one byte
  };
  for (const Bytes& bytes : damaged) {
    try {
      read_icon(bytes);
      // Reached only when no exception was thrown; the byte count tells which case it was.
      ADD_FAILURE() << "read " << bytes.size() << " bytes";
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "Icon image is not valid");
    }
  }
}

}  // namespace
}  // namespace trazel
