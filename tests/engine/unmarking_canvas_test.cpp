#include "engine/unmarking_canvas.h"

#include <gtest/gtest.h>

#include "engine/marker.h"
#include "engine/memory_canvas.h"

namespace trazel {
namespace {

TEST(UnmarkingCanvas, ReadsUnderTheLastMarkerOnly) {
  MemoryCanvas picture(20, 20);
  for (int y = 0; y < 20; ++y) picture.set_pixel(5, y, kBlack);
  for (int y = 0; y < 20; ++y) picture.set_pixel(12, y, kBlack);
  UnmarkingCanvas canvas(picture);
  canvas.set_fill_color(kYellow);
  draw_marker(canvas, {5, 10});
  draw_marker(canvas, {12, 10});
  // Drawing reaches the picture itself.
  EXPECT_EQ(picture.pixel(12, 10), kYellow);
  EXPECT_EQ(canvas.pixel(12, 10), kYellow);
  EXPECT_EQ(picture.fill_color(), kYellow);
  // Under the last marker the picture reads as it was; elsewhere as it is now.
  for (int y = 7; y < 13; ++y) EXPECT_EQ(canvas.pixel_before_last_drawing(12, y), kBlack) << y;
  EXPECT_EQ(canvas.pixel_before_last_drawing(11, 10), kWhite);
  EXPECT_EQ(canvas.pixel_before_last_drawing(5, 10), kYellow);
  EXPECT_EQ(canvas.pixel_before_last_drawing(-1, 10), kNoColor);
}

}  // namespace
}  // namespace trazel
