#include <gtest/gtest.h>

#include "figure/ocr/drawn_shapes.h"

namespace trazel {
namespace {

TEST(MostDrawnShapes, CountsEveryShapeACharacterMayBeDrawnWith) {
  EXPECT_EQ(most_drawn_shapes(""), 0);
  EXPECT_EQ(most_drawn_shapes("1,000.5"), 7);
  EXPECT_EQ(most_drawn_shapes("20%"), 5);
  EXPECT_EQ(most_drawn_shapes("5\xC2\xB5s"), 4);  // µ
  EXPECT_EQ(most_drawn_shapes("\xE2\x88\x92"
                              "2"),
            2);                                       // the Unicode minus is one
  EXPECT_EQ(most_drawn_shapes("5 \xE2\x82\xAC"), 3);  // €
  EXPECT_EQ(most_drawn_shapes("ij"), 4);
}

}  // namespace
}  // namespace trazel
