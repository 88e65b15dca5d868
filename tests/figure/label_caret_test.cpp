/*
 * Draws small label pictures in characters and checks where find_caret cuts them into base and
 * exponent. Each table row passes through drawn(), which turns its strings into grey pixels, and
 * the span that comes back is compared with the expected columns. The first three pictures hold a
 * caret; the others show a shape that differs from one in form, height or direction, or has no
 * exponent after it, and must give no span.
 */
#include "figure/axes/label_caret.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace trazel {
namespace {

// A label's picture drawn in characters, with its margin of one white pixel: '#' ink, '.' the
// pale fringe of anti-aliasing, anything else paper.
GreyPicture drawn(const std::vector<std::string>& rows) {
  // The width comes from the first row, so there must be at least one row and none may be longer
  // than it: the extra characters would land in the margin or the next line.
  GreyPicture picture{
      static_cast<int>(rows.front().size()) + 2, static_cast<int>(rows.size()) + 2, {}, 0};
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 255);
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      const char c = rows[y][x];
      // The added ones step over the margin: in a picture 17 wide, the character at row 0, column
      // 8 goes to pixel 17 + 8 + 1 = 26.
      picture.pixels[(y + 1) * picture.width + x + 1] = c == '#' ? 0 : c == '.' ? 190 : 255;
    }
  }
  return picture;
}

TEST(FindCaret, SplitsOnlyAChevronHangingBetweenDigits) {
  const struct {
    const char* what;
    std::vector<std::string> rows;
    std::optional<int> first;  // the first column after the base, in the picture
  } cases[] = {
      {"10^4",
       {"# ###   #   # #",  //
        "# # #  # #  # #",  //
        "# # # #   # # #",  //
        "# # #       # #",  //
        "# # #       ###",  //
        "# # #         #",  //
        "# ###         #"},
       6},
      {"10^4 with the caret joined to the 0 by its fringe",
       {"# ###   #   # #",  //
        "# # #  # #  # #",  //
        "# # #.#   # # #",  //
        "# # #       # #",  //
        "# # #       ###",  //
        "# # #         #",  //
        "# ###         #"},
       6},
      {"10^-4, the exponent starting at its minus",
       {"# ###   #      # #",  //
        "# # #  # #     # #",  //
        "# # # #   #    # #",  //
        "# # #       ## # #",  //
        "# # #          ###",  //
        "# # #            #",  //
        "# ###            #"},
       6},
      {"a caret at the end, no exponent after it",
       {"# ###   #  ",  //
        "# # #  # # ",  //
        "# # # #   #",  //
        "# # #      ",  //
        "# # #      ",  //
        "# # #      ",  //
        "# ###      "},
       std::nullopt},
      {"a degree sign",
       {"# ###  #  # #",  //
        "# # # # # # #",  //
        "# # #  #  # #",  //
        "# # #     # #",  //
        "# # #     ###",  //
        "# # #       #",  //
        "# ###       #"},
       std::nullopt},
      {"an asterisk",
       {"# ###  #  # #",  //
        "# # # ### # #",  //
        "# # # # # # #",  //
        "# # #     # #",  //
        "# # #     ###",  //
        "# # #       #",  //
        "# ###       #"},
       std::nullopt},
      {"a raised 4 between digits",
       {"# ###   #   # #",  //
        "# # #  ##   # #",  //
        "# # # # #   # #",  //
        "# # # ####  # #",  //
        "# # #       ###",  //
        "# # #         #",  //
        "# ###         #"},
       std::nullopt},
      {"a chevron down to the baseline",
       {"# ###   #   # #",  //
        "# # #   #   # #",  //
        "# # #  # #  # #",  //
        "# # #  # #  # #",  //
        "# # #  # #  ###",  //
        "# # # #   #   #",  //
        "# ### #   #   #"},
       std::nullopt},
      {"an upturned chevron",
       {"# ### #   # # #",  //
        "# # #  # #  # #",  //
        "# # #   #   # #",  //
        "# # #       # #",  //
        "# # #       ###",  //
        "# # #         #",  //
        "# ###         #"},
       std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<ColumnSpan> caret = find_caret(drawn(c.rows));
    // Stops the test on a mismatch, so that neither optional below is dereferenced empty.
    ASSERT_EQ(caret.has_value(), c.first.has_value()) << c.what;
    if (caret) {
      EXPECT_EQ(caret->first, *c.first) << c.what;
      // The span takes in the blank columns beside the chevron. In all three accepted pictures the
      // base ends in picture column 5 and the exponent starts in 13, so the span is 6 to 12.
      EXPECT_EQ(caret->last, *c.first + 6) << c.what;  // the last before the exponent
    }
  }
}

}  // namespace
}  // namespace trazel
