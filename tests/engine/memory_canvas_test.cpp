/*
 * Checks the in-memory picture at its borders: its starting state, reads and writes outside it,
 * empty sizes, and ellipses that are partly or wholly clipped. Ellipses are drawn through
 * draw_marker, whose box reaches from three pixels before the point to three after it, with the
 * right and bottom edges left out.
 */
#include "engine/memory_canvas.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/marker.h"

namespace trazel {
namespace {

constexpr Color kRed = make_color(255, 0, 0);

TEST(MemoryCanvasTest, StartsWhiteWithWhiteFill) {
  MemoryCanvas canvas(3, 2);
  EXPECT_EQ(canvas.width(), 3);
  EXPECT_EQ(canvas.height(), 2);
  EXPECT_EQ(canvas.fill_color(), kWhite);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) EXPECT_EQ(canvas.pixel(x, y), kWhite) << x << "," << y;
  }
}

TEST(MemoryCanvasTest, ReadsOutsideGiveNoColorAndWritesOutsideAreIgnored) {
  MemoryCanvas canvas(4, 3);
  // The points just past an edge matter most: with rows stored end to end, an unchecked write to
  // (4, 0) would land on (0, 1). That is why the whole picture is read again afterwards.
  const std::pair<int, int> outside[] = {{-1, 0},      {0, -1},    {4, 0},
                                         {0, 3},       {4, 3},     {INT_MIN, 0},
                                         {0, INT_MAX}, {65535, 1}, {INT_MAX, INT_MAX}};
  for (const auto& [x, y] : outside) {
    canvas.set_pixel(x, y, kRed);
    EXPECT_EQ(canvas.pixel(x, y), kNoColor) << x << "," << y;
  }
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(canvas.pixel(x, y), kWhite) << x << "," << y;
  }
}

TEST(MemoryCanvasTest, SetPixelChangesOnlyThatPixel) {
  MemoryCanvas canvas(4, 3);
  canvas.set_pixel(3, 2, kRed);
  EXPECT_EQ(canvas.pixel(3, 2), kRed);
  EXPECT_EQ(canvas.pixel(2, 2), kWhite);
  EXPECT_EQ(canvas.pixel(3, 1), kWhite);
}

TEST(MemoryCanvasTest, NegativeSizeGivesAnEmptyPicture) {
  MemoryCanvas canvas(-5, 4);
  EXPECT_EQ(canvas.width(), 0);
  EXPECT_EQ(canvas.pixel(0, 0), kNoColor);
  // Drawing on a picture without pixels must simply do nothing.
  draw_marker(canvas, {0, 0});
}

TEST(MemoryCanvasTest, EllipseUsesBlackPenAndTheLastFillSet) {
  MemoryCanvas canvas(20, 20);
  canvas.set_fill_color(kYellow);
  canvas.set_fill_color(kRed);
  EXPECT_EQ(canvas.fill_color(), kRed);
  // The box runs from 7 to 13 both ways, so the drawn columns and rows are 7 to 12.
  draw_marker(canvas, {10, 10});
  EXPECT_EQ(canvas.pixel(10, 10), kRed);    // fill
  EXPECT_EQ(canvas.pixel(10, 7), kBlack);   // outline, top row
  EXPECT_EQ(canvas.pixel(12, 9), kBlack);   // outline, right column
  EXPECT_EQ(canvas.pixel(7, 7), kWhite);    // corner, not drawn
  EXPECT_EQ(canvas.pixel(13, 10), kWhite);  // right edge of the box excluded
  EXPECT_EQ(canvas.pixel(10, 13), kWhite);  // bottom edge of the box excluded
}

TEST(MemoryCanvasTest, DrawingClipsToThePicture) {
  MemoryCanvas canvas(3, 3);
  draw_marker(canvas, {0, 0});
  EXPECT_EQ(canvas.pixel(0, 0), kWhite);  // fill, in the default white
  EXPECT_EQ(canvas.pixel(2, 0), kBlack);  // outline column dx = 2
  EXPECT_EQ(canvas.pixel(0, 2), kBlack);  // outline row dy = 2
  EXPECT_EQ(canvas.pixel(2, 2), kWhite);  // corner
  draw_marker(canvas, {-10, -10});
  // Neither marker touches the picture. The second one's right edge would be INT_MAX + 3, more
  // than an int holds, and a wrapped edge could bring it back into view.
  draw_marker(canvas, {INT_MAX, INT_MAX});
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 3; ++x) {
      const bool outline = (x == 2 && y < 2) || (y == 2 && x < 2);
      EXPECT_EQ(canvas.pixel(x, y), outline ? kBlack : kWhite) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace trazel
