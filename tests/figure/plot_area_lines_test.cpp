// The runs a line is found from, along one row: what continues a line and what ends it.
#include <gtest/gtest.h>

#include <vector>

#include "figure/plot_area/straight_lines.h"

namespace trazel {
namespace {

constexpr int kSize = 120;
constexpr int kGridGrey = 30;  // how much a light gridline stands out from the page
constexpr int kDark = 150;     // a tick mark's, a label's, an axis line's

struct Stretch {
  int from;
  int to;
  int contrast;
};

// The one row's line, from the stretches drawn on a blank row.
std::vector<Line> row_lines(const std::vector<Stretch>& drawn) {
  std::vector<int> row(kSize, 0);
  for (const Stretch& s : drawn) {
    for (int i = s.from; i <= s.to; ++i) row[static_cast<std::size_t>(i)] = s.contrast;
  }
  return lines_across(1, kSize, kSize / 3, kNormalGap,
                      [&](int, int i) { return row[static_cast<std::size_t>(i)]; });
}

std::vector<Stretch> dashes(int from, int to, int on, int off, int contrast) {
  std::vector<Stretch> drawn;
  for (int i = from; i <= to; i += on + off)
    drawn.push_back({i, std::min(to, i + on - 1), contrast});
  return drawn;
}

TEST(StraightLines, RunsThroughWhatCrossesALineAndShedsWhatLiesBeyondItsEnds) {
  const struct {
    const char* what;
    std::vector<Stretch> drawn;
    int first;
    int last;
  } cases[] = {
      {"a solid gridline", {{10, 100, kGridGrey}}, 10, 100},
      {"a curve crossing it", {{10, 100, kGridGrey}, {50, 56, kCrossingColour}}, 10, 100},
      {"a thin line of the page's colour across a panel",
       {{10, 100, kGridGrey}, {60, 61, 0}},
       10,
       100},
      {"a tick mark drawn on from its start", {{4, 9, kDark}, {10, 100, kGridGrey}}, 10, 100},
      {"a tick label's glyphs beyond a gap before it",
       {{0, 1, kDark}, {4, 6, kDark}, {9, 9, kDark}, {12, 100, kGridGrey}},
       12,
       100},
      {"a tick mark of its own grey beyond a dotted line's end",
       {{2, 7, kDark}, {8, 8, kDark}},
       -1,
       -1},
      {"a wide gap: the longer part", {{0, 20, kGridGrey}, {30, 110, kGridGrey}}, 30, 110},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Line> lines = row_lines(c.drawn);
    if (c.first < 0) {
      EXPECT_TRUE(lines.empty());
      continue;
    }
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].first, c.first);
    EXPECT_EQ(lines[0].last, c.last);
  }
}

TEST(StraightLines, KeepsADashedLineWholeAndEndsADottedOneAtItsTick) {
  // Dashes from 10 to 103, the last whole.
  std::vector<Line> lines = row_lines(dashes(10, 103, 6, 2, kGridGrey));
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0].first, 10);
  EXPECT_EQ(lines[0].last, 103);

  std::vector<Stretch> dotted = dashes(20, 110, 1, 3, kGridGrey);
  dotted.push_back({12, 19, kDark});
  lines = row_lines(dotted);
  ASSERT_EQ(lines.size(), 1U);
  // The tick goes, and with it at most the dot it touches.
  EXPECT_GE(lines[0].first, 20);
  EXPECT_LE(lines[0].first, 24);
  EXPECT_EQ(lines[0].last, 108);
}

}  // namespace
}  // namespace trazel
