#include <gtest/gtest.h>

#include "engine/memory_canvas.h"
#include "figure/series/series_colours.h"

namespace trazel {
namespace {

TEST(SeriesColours, NothingOnABlankArea) {
  MemoryCanvas canvas(50, 50);
  EXPECT_TRUE(series_colours(canvas, PlotFrame{{0, 0}, {49, 49}}, kWhite, {}).empty());
}

}  // namespace
}  // namespace trazel
