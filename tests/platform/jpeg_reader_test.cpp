#include "platform/jpeg_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/failure.h"
#include "platform/picture_limits.h"

namespace trazel {
namespace {

// How a fixture is encoded.
struct Encoding {
  J_COLOR_SPACE input_space = JCS_RGB;  // what the samples hold
  int components = 3;
  J_COLOR_SPACE file_space = JCS_YCbCr;  // what the file stores
  bool progressive = false;
  bool adobe_marker = true;  // only looked at for CMYK and YCCK files
};

// Encodes width x height samples (components per pixel, rows top first) with
// libjpeg's compressor at a high quality.
std::vector<std::uint8_t> encode(const std::vector<std::uint8_t>& samples, int width, int height,
                                 const Encoding& encoding) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = encoding.components;
  info.in_color_space = encoding.input_space;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, encoding.file_space);
  jpeg_set_quality(&info, 95, TRUE);
  info.write_Adobe_marker = encoding.adobe_marker;
  if (encoding.progressive) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * encoding.components;
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPLE*>(samples.data() + info.next_scanline * stride);
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

// A picture of four flat patches meeting at (16, 16), with a width and height
// that are no multiple of the 16-pixel blocks.
constexpr int kWidth = 40;
constexpr int kHeight = 28;

int patch_of(int x, int y) { return (x < 16 ? 0 : 1) + (y < 16 ? 0 : 2); }

// One point well inside each patch: away from the block edges the coding blurs.
struct Probe {
  int x;
  int y;
};
constexpr Probe kProbes[] = {{6, 6}, {28, 6}, {6, 22}, {28, 22}};

std::vector<std::uint8_t> patches(const std::vector<std::vector<std::uint8_t>>& colours) {
  std::vector<std::uint8_t> samples;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const auto& colour = colours[patch_of(x, y)];
      samples.insert(samples.end(), colour.begin(), colour.end());
    }
  }
  return samples;
}

const std::vector<std::vector<std::uint8_t>> kRgbPatches = {
    {220, 30, 40}, {20, 200, 60}, {30, 50, 210}, {250, 240, 120}};

std::vector<std::uint8_t> colour_jpeg(bool progressive = false) {
  return encode(patches(kRgbPatches), kWidth, kHeight, {.progressive = progressive});
}

int red(std::uint32_t pixel) { return (pixel >> 16) & 0xFF; }
int green(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }
int blue(std::uint32_t pixel) { return pixel & 0xFF; }

constexpr int kCodingTolerance = 8;

MATCHER_P4(IsWithin, tolerance, r, g, b, "") {
  *result_listener << "is " << red(arg) << ", " << green(arg) << ", " << blue(arg) << " with alpha "
                   << (arg >> 24);
  return (arg >> 24) == 0xFF && std::abs(red(arg) - r) <= tolerance &&
         std::abs(green(arg) - g) <= tolerance && std::abs(blue(arg) - b) <= tolerance;
}

void expect_patches(const Bitmap& bitmap, const std::vector<std::vector<int>>& expected) {
  ASSERT_EQ(bitmap.width, kWidth);
  ASSERT_EQ(bitmap.height, kHeight);
  ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
  for (const Probe& probe : kProbes) {
    const auto& colour = expected[patch_of(probe.x, probe.y)];
    EXPECT_THAT(bitmap.at(probe.x, probe.y),
                IsWithin(kCodingTolerance, colour[0], colour[1], colour[2]))
        << "at " << probe.x << ", " << probe.y;
  }
}

const std::vector<std::vector<int>> kRgbExpected = {
    {220, 30, 40}, {20, 200, 60}, {30, 50, 210}, {250, 240, 120}};

TEST(JpegReader, HeaderGivesTheSizeAndDecodeThePixels) {
  for (const bool progressive : {false, true}) {
    SCOPED_TRACE(progressive ? "progressive" : "baseline");
    const JpegPicture picture(colour_jpeg(progressive));
    EXPECT_EQ(picture.width(), kWidth);
    EXPECT_EQ(picture.height(), kHeight);
    expect_patches(picture.decode(), kRgbExpected);
    // Every decode starts afresh from the kept bytes.
    expect_patches(picture.decode(), kRgbExpected);
  }
}

TEST(JpegReader, DecodeJpegReadsHeaderAndPixelsInOneCall) {
  const std::vector<std::uint8_t> bytes = colour_jpeg();
  const Bitmap bitmap = decode_jpeg(bytes);
  expect_patches(bitmap, kRgbExpected);
  EXPECT_EQ(bitmap.pixels, JpegPicture(bytes).decode().pixels);
  EXPECT_TRUE(bitmap.lossy) << "its chroma is spread";
}

TEST(JpegReader, GreyscaleBecomesEqualRedGreenAndBlue) {
  const std::vector<std::uint8_t> bytes = encode(patches({{0}, {90}, {170}, {255}}), kWidth,
                                                 kHeight, {JCS_GRAYSCALE, 1, JCS_GRAYSCALE});
  expect_patches(decode_jpeg(bytes), {{0, 0, 0}, {90, 90, 90}, {170, 170, 170}, {255, 255, 255}});
}

// Patches of ink values cyan, magenta, yellow, black (255 = full ink): red,
// cyan-ish, a darkened blue and black.
const std::vector<std::vector<std::uint8_t>> kInks = {
    {0, 255, 255, 0}, {255, 0, 0, 0}, {255, 255, 0, 128}, {0, 0, 0, 255}};
const std::vector<std::vector<int>> kInkExpected = {
    {255, 0, 0}, {0, 255, 255}, {0, 0, 127}, {0, 0, 0}};

std::vector<std::vector<std::uint8_t>> inverted(std::vector<std::vector<std::uint8_t>> inks) {
  for (auto& colour : inks) {
    for (auto& ink : colour) ink = static_cast<std::uint8_t>(255 - ink);
  }
  return inks;
}

TEST(JpegReader, FourInkFilesBecomeRgb) {
  struct Case {
    const char* name;
    J_COLOR_SPACE file_space;
    bool adobe_marker;
  };
  for (const Case& c :
       {Case{"Adobe CMYK, inverted", JCS_CMYK, true}, Case{"Adobe YCCK, inverted", JCS_YCCK, true},
        Case{"plain CMYK", JCS_CMYK, false}}) {
    SCOPED_TRACE(c.name);
    const auto samples = patches(c.adobe_marker ? inverted(kInks) : kInks);
    const std::vector<std::uint8_t> bytes =
        encode(samples, kWidth, kHeight, {JCS_CMYK, 4, c.file_space, false, c.adobe_marker});
    expect_patches(decode_jpeg(bytes), kInkExpected);
  }
}

std::vector<std::uint8_t> first_bytes(const std::vector<std::uint8_t>& bytes, std::size_t count) {
  return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(count)};
}

// Offset of the n-th (from 0) marker of that kind; markers never occur inside
// the coded data, where every 0xFF byte is followed by 0x00.
constexpr std::uint8_t kStartOfFrame = 0xC0;
constexpr std::uint8_t kStartOfScan = 0xDA;

std::size_t marker_at(const std::vector<std::uint8_t>& bytes, std::uint8_t kind, int n = 0) {
  for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == kind && n-- == 0) return i;
  }
  ADD_FAILURE() << "no such marker";
  return 0;
}

TEST(JpegReader, FileCutInTheScanShowsWhatWasDecoded) {
  const std::vector<std::uint8_t> whole = colour_jpeg();
  const std::size_t coded =
      marker_at(whole, kStartOfScan) + 14;  // SOS of three components is 14 bytes
  // Keep the data of the upper rows only.
  const std::vector<std::uint8_t> cut = first_bytes(whole, coded + (whole.size() - coded) / 3);
  const JpegPicture picture(cut);
  EXPECT_EQ(picture.width(), kWidth);
  EXPECT_EQ(picture.height(), kHeight);
  Bitmap bitmap;
  ASSERT_NO_THROW(bitmap = picture.decode());
  ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
  EXPECT_THAT(bitmap.at(6, 6), IsWithin(kCodingTolerance, 220, 30, 40));
}

TEST(JpegReader, ProgressiveFileCutAfterItsFirstScanDecodes) {
  const std::vector<std::uint8_t> whole = colour_jpeg(true);
  const Bitmap bitmap = decode_jpeg(first_bytes(whole, marker_at(whole, kStartOfScan, 1)));
  ASSERT_EQ(bitmap.pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
  // The first scan holds only the coarse average of every block, which the
  // library smooths across its neighbours.
  EXPECT_THAT(bitmap.at(4, 4), IsWithin(40, 220, 30, 40));
}

std::string message_of_code(int code) { return "JPEG error #" + std::to_string(code); }

TEST(JpegReader, DamagedFilesFailWithTheLibraryCode) {
  const std::vector<std::uint8_t> whole = colour_jpeg();
  std::vector<std::uint8_t> bad_frame_length = whole;
  bad_frame_length[marker_at(whole, kStartOfFrame) + 3] = 9;  // too short for three components
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int code;
  };
  const Case cases[] = {
      {"empty", {}, JERR_INPUT_EMPTY},
      {"a bitmap file", {'B', 'M', 0x36, 0, 0, 0}, JERR_NO_SOI},
      {"one byte", {0xFF}, JERR_NO_SOI},
      {"start marker only", first_bytes(whole, 2), JERR_NO_IMAGE},
      {"cut before the scan", first_bytes(whole, marker_at(whole, kStartOfScan)), JERR_SOF_NO_SOS},
      {"bogus frame length", bad_frame_length, JERR_BAD_LENGTH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_THAT([&] { JpegPicture picture(c.bytes); },
                testing::ThrowsMessage<Failure>(message_of_code(c.code)));
    EXPECT_THAT([&] { decode_jpeg(c.bytes); },
                testing::ThrowsMessage<Failure>(message_of_code(c.code)));
  }
}

TEST(JpegReader, FatalErrorAfterTheHeaderFailsTheDecode) {
  std::vector<std::uint8_t> bytes = colour_jpeg(true);
  // The second scan is an AC band of one component; its Ss past Se is no band.
  const std::size_t sos = marker_at(bytes, kStartOfScan, 1);
  ASSERT_EQ(bytes[sos + 4], 1) << "the second scan should hold one component";
  bytes[sos + 7] = 40;
  bytes[sos + 8] = 20;
  const JpegPicture picture(bytes);
  EXPECT_THAT([&] { picture.decode(); },
              testing::ThrowsMessage<Failure>(message_of_code(JERR_BAD_PROGRESSION)));
}

TEST(JpegReader, EndlessScanScriptIsRefused) {
  // The library only warns about a repeated scan, so a file may repeat one
  // without end; each repetition is another pass over the whole picture.
  const std::vector<std::uint8_t> whole = colour_jpeg(true);
  std::size_t last_scan = 0;
  for (std::size_t i = 0; i + 1 < whole.size(); ++i) {
    if (whole[i] == 0xFF && whole[i + 1] == kStartOfScan) last_scan = i;
  }
  const std::size_t end_of_image = whole.size() - 2;
  std::vector<std::uint8_t> bytes = first_bytes(whole, end_of_image);
  for (int copy = 0; copy < 600; ++copy) {
    bytes.insert(bytes.end(), whole.begin() + static_cast<std::ptrdiff_t>(last_scan),
                 whole.begin() + static_cast<std::ptrdiff_t>(end_of_image));
  }
  bytes.insert(bytes.end(), {0xFF, 0xD9});
  const JpegPicture picture(bytes);
  EXPECT_THAT([&] { picture.decode(); },
              testing::ThrowsMessage<Failure>(message_of_code(JERR_BAD_SCAN_SCRIPT)));
}

TEST(JpegReader, PictureTooLargeFailsAtTheHeader) {
  std::vector<std::uint8_t> bytes = colour_jpeg();
  // After the marker come the length, the precision, the height and the width.
  const std::size_t sof = marker_at(bytes, kStartOfFrame);
  constexpr int kSide = 30000;
  for (const std::size_t field : {sof + 5, sof + 7}) {
    bytes[field] = kSide >> 8;
    bytes[field + 1] = kSide & 0xFF;
  }
  std::string expected;
  try {
    check_picture_size(kSide, kSide);
  } catch (const Failure& failure) {
    expected = failure.what();
  }
  ASSERT_FALSE(expected.empty()) << kSide << " x " << kSide << " should be refused";
  EXPECT_THAT([&] { JpegPicture picture(bytes); }, testing::ThrowsMessage<Failure>(expected));
  EXPECT_THAT([&] { decode_jpeg(bytes); }, testing::ThrowsMessage<Failure>(expected));
}

TEST(JpegReader, CreditsPictureIsABaselineJpegOfItsDesignedSize) {
  std::ifstream file(TRAZEL_SOURCE_DIR "/resources/credits.jpg", std::ios::binary);
  ASSERT_TRUE(file) << "resources/credits.jpg is missing";
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
  marker_at(bytes, kStartOfFrame);  // fails the test unless the frame is a baseline one
  const JpegPicture picture(bytes);
  EXPECT_EQ(picture.width(), 108);
  EXPECT_EQ(picture.height(), 128);
  EXPECT_EQ(picture.decode().pixels.size(), 108u * 128u);
}

}  // namespace
}  // namespace trazel
