/*
 * Checks BitmapCanvas, which draws into a caller's 32-bit pixel buffer, mostly by repeating the
 * same draw_marker calls on a MemoryCanvas and comparing the pixels. The reference decides what a
 * marker looks like, so the tests cover agreement, clipping, row padding, colour conversion and
 * the reported change rectangle rather than the marker's exact shape. The buffers belong to the
 * tests and must stay in place while a canvas draws into them.
 */
#include "platform/bitmap_canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/color.h"
#include "engine/marker.h"
#include "engine/memory_canvas.h"

namespace trazel {
namespace {

constexpr std::uint32_t kWhiteRgb32 = 0xFFFFFFFFu;
// Marks the padding at the end of each row, which no drawing may touch.
constexpr std::uint32_t kPadding = 0x12345678u;

// A white picture whose rows are longer than its width, as in a padded image.
struct PaddedPicture {
  // Fills the whole buffer with the padding mark first, then whitens the visible columns. With
  // width 20 and padding 3 the stride is 23, and columns 20 to 22 of each row keep the mark.
  PaddedPicture(int width, int height, int padding)
      : width(width), height(height), stride(width + padding) {
    pixels.assign(static_cast<std::size_t>(stride) * height, kPadding);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) at(x, y) = kWhiteRgb32;
    }
  }

  // Takes x up to stride - 1, not just width - 1, so tests can reach the padding; nothing is
  // range-checked.
  std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * stride + x]; }

  int width;
  int height;
  int stride;
  std::vector<std::uint32_t> pixels;
};

struct MarkerCall {
  Color fill;
  PixelPoint point;
};

// Inside, on every edge and corner, partly and wholly outside.
const std::vector<MarkerCall> kMarkerCalls = {
    {kYellow, {10, 8}}, {0x00336699u, {0, 0}},  {kYellow, {19, 14}}, {0x00010203u, {19, 0}},
    {kYellow, {0, 14}}, {0x00FF00FFu, {-2, 7}}, {kYellow, {21, 7}},  {kYellow, {9, -2}},
    {kBlack, {9, 16}},  {kYellow, {-20, -20}},  {kYellow, {12, 10}},
};

TEST(BitmapCanvas, DrawsTheSameMarkersAsTheMemoryCanvas) {
  constexpr int kWidth = 20;
  constexpr int kHeight = 15;
  PaddedPicture picture(kWidth, kHeight, 3);
  BitmapCanvas canvas(picture.pixels.data(), kWidth, kHeight, picture.stride);
  MemoryCanvas reference(kWidth, kHeight);
  // Neither canvas is cleared between calls, so later markers can land on earlier ones and the
  // final pictures must agree there too.
  for (const MarkerCall& call : kMarkerCalls) {
    canvas.set_fill_color(call.fill);
    reference.set_fill_color(call.fill);
    draw_marker(canvas, call.point);
    draw_marker(reference, call.point);
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      ASSERT_EQ(canvas.pixel(x, y), reference.pixel(x, y)) << "at (" << x << ", " << y << ")";
    }
    for (int x = kWidth; x < picture.stride; ++x) {
      ASSERT_EQ(picture.at(x, y), kPadding) << "padding touched at (" << x << ", " << y << ")";
    }
  }
}

TEST(BitmapCanvas, ClipsMarkersToAPictureWithoutSpareMemory) {
  // An exact-size buffer: any write past the picture is caught by the sanitizers,
  // and a one-pixel picture is covered by every marker near it.
  for (const PixelPoint point : {PixelPoint{0, 0}, PixelPoint{-3, 0}, PixelPoint{3, 3},
                                 PixelPoint{0, 2}, PixelPoint{INT_MAX, INT_MIN}}) {
    // Each point gets a fresh buffer, so a marker that covers the pixel cannot hide a later one
    // that should leave it white.
    std::vector<std::uint32_t> pixels(1, kWhiteRgb32);
    BitmapCanvas canvas(pixels.data(), 1, 1, 1);
    MemoryCanvas reference(1, 1);
    canvas.set_fill_color(kYellow);
    reference.set_fill_color(kYellow);
    draw_marker(canvas, point);
    draw_marker(reference, point);
    EXPECT_EQ(canvas.pixel(0, 0), reference.pixel(0, 0)) << point.x << ", " << point.y;
  }
}

TEST(BitmapCanvas, ReadsOutsideThePictureGiveNoColor) {
  std::vector<std::uint32_t> pixels(4 * 3, kWhiteRgb32);
  BitmapCanvas canvas(pixels.data(), 4, 3, 4);
  // In the buffer, x = 4 of row 0 is the first pixel of row 1, so without a column check this read
  // would give white instead of kNoColor.
  for (const PixelPoint point :
       {PixelPoint{-1, 0}, PixelPoint{4, 0}, PixelPoint{0, -1}, PixelPoint{0, 3}, PixelPoint{4, 3},
        PixelPoint{INT_MIN, INT_MIN}, PixelPoint{INT_MAX, 1}, PixelPoint{1, INT_MAX}}) {
    EXPECT_EQ(canvas.pixel(point.x, point.y), kNoColor) << point.x << ", " << point.y;
  }
  EXPECT_EQ(canvas.pixel(0, 0), kWhite);
  EXPECT_EQ(canvas.pixel(3, 2), kWhite);
}

TEST(BitmapCanvas, ConvertsBetweenThePixelLayoutAndColors) {
  // Red 0x12, green 0x34, blue 0x56; a pixel's top byte plays no part in its colour.
  std::vector<std::uint32_t> pixels = {0xFF123456u, 0x00123456u, 0xFF000000u, 0xFFFF0000u};
  BitmapCanvas canvas(pixels.data(), 4, 1, 4);
  EXPECT_EQ(canvas.pixel(0, 0), make_color(0x12, 0x34, 0x56));
  EXPECT_EQ(canvas.pixel(1, 0), make_color(0x12, 0x34, 0x56));
  EXPECT_EQ(canvas.pixel(2, 0), kBlack);
  EXPECT_EQ(canvas.pixel(3, 0), make_color(0xFF, 0, 0));

  // The other direction: drawing must write 0xFF in the top byte, so the fill 0x12, 0x34, 0x56 is
  // stored as 0xFF123456.
  PaddedPicture picture(9, 9, 0);
  BitmapCanvas drawn(picture.pixels.data(), 9, 9, 9);
  EXPECT_EQ(drawn.fill_color(), kWhite);
  drawn.set_fill_color(make_color(0x12, 0x34, 0x56));
  EXPECT_EQ(drawn.fill_color(), make_color(0x12, 0x34, 0x56));
  draw_marker(drawn, {4, 4});
  EXPECT_EQ(picture.at(4, 4), 0xFF123456u);
  EXPECT_EQ(drawn.pixel(4, 4), make_color(0x12, 0x34, 0x56));
  EXPECT_EQ(picture.at(4, 1), 0xFF000000u) << "the outline is black and opaque";
}

struct Rect {
  // right and bottom are exclusive: a single changed pixel at (5, 3) is {5, 3, 6, 4}.
  int left, top, right, bottom;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The bounding box of the pixels that a marker turns from white to yellow or black.
std::optional<Rect> changed_pixels(PixelPoint point, int width, int height) {
  MemoryCanvas reference(width, height);
  reference.set_fill_color(kYellow);
  draw_marker(reference, point);
  std::optional<Rect> box;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (reference.pixel(x, y) == kWhite) continue;
      // The first changed pixel starts the box; with none the result stays empty, which stands for
      // a marker that left no trace.
      if (!box) box = Rect{x, y, x + 1, y + 1};
      box = Rect{std::min(box->left, x), std::min(box->top, y), std::max(box->right, x + 1),
                 std::max(box->bottom, y + 1)};
    }
  }
  return box;
}

TEST(BitmapCanvas, ReportsTheClippedRectangleThatADrawingChanged) {
  constexpr int kWidth = 16;
  constexpr int kHeight = 12;
  for (const PixelPoint point :
       {PixelPoint{8, 6}, PixelPoint{1, 1}, PixelPoint{15, 11}, PixelPoint{-2, 6},
        PixelPoint{8, 13}, PixelPoint{30, 30}, PixelPoint{-4, -4}}) {
    PaddedPicture picture(kWidth, kHeight, 0);
    std::vector<Rect> reported;
    // The callback receives the changed area. One marker must give one call however many pixels it
    // writes, and none when it is clipped away.
    BitmapCanvas canvas(picture.pixels.data(), kWidth, kHeight, kWidth,
                        [&](int left, int top, int right, int bottom) {
                          reported.push_back({left, top, right, bottom});
                        });
    canvas.set_fill_color(kYellow);
    draw_marker(canvas, point);
    // Computed from a separate white reference, so it depends on the marker's pixels and not on
    // BitmapCanvas.
    const std::optional<Rect> expected = changed_pixels(point, kWidth, kHeight);
    if (expected) {
      ASSERT_EQ(reported.size(), 1u) << point.x << ", " << point.y;
      EXPECT_EQ(reported[0], *expected) << point.x << ", " << point.y;
    } else {
      EXPECT_TRUE(reported.empty()) << "nothing drawn at " << point.x << ", " << point.y;
    }
  }
}

}  // namespace
}  // namespace trazel
