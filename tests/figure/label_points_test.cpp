#include "figure/axes/label_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trazel {
namespace {

// A label's picture drawn in characters, with its margin of one white pixel: '#' ink, '+' the
// faint text ink of small grey type, '.' its paler fringe, anything else paper.
GreyPicture drawn(const std::vector<std::string>& rows) {
  GreyPicture picture{
      static_cast<int>(rows.front().size()) + 2, static_cast<int>(rows.size()) + 2, {}, 0};
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 255);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      const int grey = c == '#' ? 0 : c == '+' ? 150 : c == '.' ? 200 : 255;
      picture.pixels[(y + 1) * picture.width + x + 1] = static_cast<std::uint8_t>(grey);
    }
  }
  return picture;
}

TEST(BaselinePoints, FindAPointBetweenGlyphsByTheColumnsItsInkLiesIn) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::vector<int> firsts;  // each point's first column, in the picture
    std::vector<int> lasts;
  } cases[] = {
      {"2.5, the faint point touching the 5 at a corner",
       {"###   ####",  //
        "  #   #   ",  //
        "  #   ### ",  //
        " #       #",  //
        "#        #",  //
        "#     +  #",  //
        "#### + ## "},
       {6},
       {6}},
      {"5.0, the point apart",
       {"####   ###",  //
        "#      # #",  //
        "###    # #",  //
        "   #   # #",  //
        "   #   # #",  //
        "#  #   # #",  //
        "###  # ###"},
       {6},
       {6}},
      {"1,0, a comma reaching below the digits",
       {" #   ###",  //
        "##   # #",  //
        " #   # #",  //
        " #   # #",  //
        " #   # #",  //
        " # # ###",  //
        "   #    "},
       {4},
       {4}},
      {"25, no point", {"###  ####", "  #  #   ", " #   ### ", "#       #", "#### ### "}, {}, {}},
      {"11 of serif type, the foot running into the stem",
       {" #   # ",  //
        "##  ## ",  //
        " #   # ",  //
        " #   # ",  //
        "###  ##"},
       {},
       {}},
      {"a 2 whose bar runs on past its arc, then a 1",
       {"###     #",  //
        "  #     #",  //
        " #      #",  //
        "#       #",  //
        "#####   #"},
       {},
       {}},
      {"20 with a speck of anti-aliasing above the foot of the 2",
       {" ##    ## ",  //
        "#  #  #  #",  //
        "   #  #  #",  //
        "  #   #  #",  //
        " #    #  #",  //
        "#   +  ## ",  //
        "####      "},
       {},
       {}},
      {"5. with nothing after its point", {"###  ", "#    ", "###  ", "  #  ", "### #"}, {}, {}},
      {"2 5 with a speck of fringe between",
       {"###  ###", "  #  #  ", " #   ###", "#      #", "### .###"},
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<ColumnSpan> points = baseline_points(drawn(c.rows));
    std::vector<int> firsts;
    std::vector<int> lasts;
    for (const ColumnSpan& point : points) {
      firsts.push_back(point.first);
      lasts.push_back(point.last);
    }
    EXPECT_EQ(firsts, c.firsts);
    EXPECT_EQ(lasts, c.lasts);
  }
}

// The OCR engine is shown the point a white column off each digit beside it; the glyphs stay
// as drawn.
TEST(BaselinePoints, SetThePointApartFromTheDigitsBesideIt) {
  // 2.5, the 2's bar fading into the point, the point touching the 5 at a corner.
  const GreyPicture label = drawn({
      "###   ####",  //
      "  #   #   ",  //
      "  #   ### ",  //
      " #       #",  //
      "#        #",  //
      "#     +  #",  //
      "###..+ ## ",  //
  });
  const GreyPicture spaced = points_set_apart(label);
  ASSERT_EQ(spaced.width, label.width + 2);
  ASSERT_EQ(spaced.height, label.height);
  for (int y = 0; y < label.height; ++y) {
    for (int x = 0; x < label.width; ++x) {
      const int moved = x <= 3 ? x : x <= 6 ? x + 1 : x + 2;  // the point's columns are 4 to 6
      EXPECT_EQ(spaced.pixels[y * spaced.width + moved], label.pixels[y * label.width + x])
          << x << ", " << y;
    }
    EXPECT_EQ(spaced.pixels[y * spaced.width + 4], 255) << y;
    EXPECT_EQ(spaced.pixels[y * spaced.width + 8], 255) << y;
  }
  const GreyPicture apart = drawn({"####   ###", "#      # #", "###    # #", "   #   # #",
                                   "   #   # #", "#  #   # #", "###  # ###"});
  EXPECT_EQ(points_set_apart(apart).pixels, apart.pixels);
  const GreyPicture plain =
      drawn({"###  ####", "  #  #   ", " #   ### ", "#       #", "#### ### "});
  EXPECT_EQ(points_set_apart(plain).pixels, plain.pixels);
}

// Glyphs of small type set tight, one's faint edge running into the next one's stroke, are
// shown to the OCR engine a white column apart; glyphs already apart, and the faint edges of
// a lone glyph, stay as drawn.
TEST(BaselinePoints, SetTightGlyphsApartWhereOnlyTheirFaintEdgesMeet) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    int after;  // the picture's column a white one is set after, -1 for none
  } cases[] = {
      {"30, the 3's faint edge against the 0",
       {"###+###", "  #+# #", " ##+# #", "  #+# #", "###+###"},
       4},
      {"10, a blank column apart", {"# ###", "# # #", "# # #", "# # #", "# ###"}, -1},
      {"0 alone in its fringe", {".###.", ".# #.", ".# #.", ".# #.", ".###."}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const GreyPicture label = drawn(c.rows);
    const GreyPicture parted = glyphs_set_apart(label);
    if (c.after < 0) {
      EXPECT_EQ(parted.pixels, label.pixels);
      continue;
    }
    ASSERT_EQ(parted.width, label.width + 1);
    for (int y = 0; y < label.height; ++y) {
      for (int x = 0; x < label.width; ++x) {
        const int moved = x <= c.after ? x : x + 1;
        EXPECT_EQ(parted.pixels[y * parted.width + moved], label.pixels[y * label.width + x])
            << x << ", " << y;
      }
      EXPECT_EQ(parted.pixels[y * parted.width + c.after + 1], 255) << y;
    }
  }
}

}  // namespace
}  // namespace trazel
