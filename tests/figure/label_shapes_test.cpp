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
  EXPECT_EQ(most_drawn_shapes("5MW"), 5);  // each wider than a line's height counts two
}

TEST(MostDrawnWidth, GivesWideLettersMoreThanALineHeight) {
  EXPECT_EQ(most_drawn_width(""), 0);
  EXPECT_EQ(most_drawn_width("-0.25"), 5);
  EXPECT_EQ(most_drawn_width("20%"), 3.5);
  EXPECT_EQ(most_drawn_width("5MW"), 4);
  EXPECT_EQ(most_drawn_width("5\xC2\xB5s"), 3);  // µ is one character
}

// A picture of `width` by `height` pixels inside its margin, of `glyphs` shapes.
GreyPicture picture(int width, int height, int glyphs) {
  return GreyPicture{width + 2, height + 2, {}, glyphs};
}

TEST(ReadsWholePicture, RefusesAReadingThatLostGlyphsOrWidth) {
  const struct {
    const char* text;
    GreyPicture picture;
    bool whole;
  } cases[] = {
      {"30", picture(10, 7, 1), true},  // the two digits touch: one shape
      {"0", picture(10, 7, 1), false},  // the 3 run into the 0 was lost
      {"0", picture(5, 7, 1), true},
      {"-3", picture(8, 7, 1), true},  // a minus joined to its digit
      {"3", picture(8, 7, 1), false},
      {"0.5", picture(12, 7, 3), true},
      {"05", picture(12, 7, 3), false},  // the point was lost
      {"5%", picture(14, 7, 4), true},
      {"5", picture(14, 7, 1), false},
      {"1 000 000", picture(52, 7, 7), true},  // bold digits, their gaps wide
      {"1000000", picture(52, 7, 7), false},
      {"1 0", picture(15, 7, 3), false},        // a space is no point
      {"5\xCE\xBCs", picture(16, 8, 4), true},  // the Greek mu, bowl and tail apart
      {"5W", picture(15, 7, 3), true},          // a W wider than its line is tall
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reads_whole_picture(c.text, c.picture), c.whole) << c.text << " " << c.picture.width;
  }
}

}  // namespace
}  // namespace trazel
