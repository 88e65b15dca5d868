#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/axes/axis_ticks.h"

namespace trazel {
namespace {

const PlotFrame kFrame{{40, 20}, {240, 160}};
const Color kPaper = make_color(0xFF, 0xFF, 0xFF);

void box(MemoryCanvas& canvas, int left, int top, int right, int bottom, Color colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) canvas.set_pixel(x, y, colour);
  }
}

// A label of two glyphs 9 tall in a box of 9 by 9 centred on `centre`, below the bottom
// edge or left of the left one, reading across: a block, and an L, so that its picture
// shows which way it was turned.
void upright_label(MemoryCanvas& canvas, bool below, int centre, Color ink) {
  if (below) {
    box(canvas, centre - 4, 170, centre - 1, 178, ink);
    box(canvas, centre + 1, 170, centre + 1, 178, ink);
    box(canvas, centre + 1, 178, centre + 4, 178, ink);
  } else {
    box(canvas, 22, centre - 4, 25, centre + 4, ink);
    box(canvas, 27, centre - 4, 27, centre + 4, ink);
    box(canvas, 27, centre + 4, 30, centre + 4, ink);
  }
}

// The same label left of the left edge turned to read upwards: its first glyph lowest.
void upward_label(MemoryCanvas& canvas, int centre, Color ink) {
  box(canvas, 22, centre + 1, 30, centre + 4, ink);
  box(canvas, 22, centre - 1, 30, centre - 1, ink);  // the L's upright, now across
  box(canvas, 30, centre - 4, 30, centre - 1, ink);  // its foot, along the baseline
}

struct Case {
  const char* name;
  AxisEdge edge;
  bool dark;          // light labels on a black picture
  bool ticks;         // a tick mark drawn at each label's place
  bool gridlines;     // light gridlines across the frame at each place, no ticks
  bool upwards;       // left labels turned to read upwards
  int centre_offset;  // how far each label's centre lies from its place
  int tick_gap = 0;   // ticks this far off a grey panel with no lines; 0: on the box
};

std::vector<double> places() { return {60, 90, 120, 150}; }

MemoryCanvas chart(const Case& c) {
  MemoryCanvas canvas(260, 230);
  const Color paper = c.dark ? make_color(0, 0, 0) : kPaper;
  const Color ink = c.dark ? kPaper : make_color(0x30, 0x30, 0x30);
  box(canvas, 0, 0, 259, 229, paper);
  if (c.tick_gap > 0) {
    box(canvas, 40, 20, 240, 160, make_color(0xEB, 0xEB, 0xEB));
  } else {
    box(canvas, 40, 20, 240, 20, ink);
    box(canvas, 40, 160, 240, 160, ink);
    box(canvas, 40, 20, 40, 160, ink);
    box(canvas, 240, 20, 240, 160, ink);
  }
  const bool bottom = c.edge == AxisEdge::Bottom;
  const int gap = c.tick_gap;
  for (const double place : places()) {
    const int at = static_cast<int>(place);
    if (c.ticks) {
      if (bottom) box(canvas, at, 161 + gap, at, 165 + gap, ink);
      if (!bottom) box(canvas, 35 - gap, at, 39 - gap, at, ink);
    }
    if (c.gridlines) {
      const Color grid = make_color(0xE0, 0xE0, 0xE0);
      if (bottom) box(canvas, at, 21, at, 159, grid);
      if (!bottom) box(canvas, 41, at, 239, at, grid);
    }
    const int centre = at + c.centre_offset;
    if (c.upwards) {
      upward_label(canvas, centre, ink);
    } else {
      upright_label(canvas, bottom, centre, ink);
    }
  }
  return canvas;
}

// The label picture's pixel at (x, y) of its glyphs, without the margin.
int picture_at(const TickLabel& label, int x, int y) {
  return label.base.pixels[static_cast<std::size_t>(y + 1) * label.base.width + x + 1];
}

class EdgeLabels : public testing::TestWithParam<Case> {};

TEST_P(EdgeLabels, HangEachLabelOnItsPlaceWithAnUprightPicture) {
  const Case& c = GetParam();
  MemoryCanvas canvas = chart(c);
  std::vector<double> labelled;
  std::vector<const TickLabel*> labels;
  const std::vector<AxisTick> ticks =
      find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, c.edge);
  for (const AxisTick& tick : ticks) {
    if (!tick.label) continue;
    labelled.push_back(tick.position);
    labels.push_back(&*tick.label);
  }
  const bool on_marks = c.ticks || c.gridlines;
  std::vector<double> expected;
  for (const double place : places())
    expected.push_back(on_marks ? place : place + c.centre_offset);
  ASSERT_EQ(labelled.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(labelled[i], expected[i], 0.05) << i;
  for (const TickLabel* label : labels) {
    // Two glyphs, dark on white, the L's upright left of its foot.
    EXPECT_EQ(label->base.glyphs, 2);
    EXPECT_EQ(label->base.width, 9 + 2);
    EXPECT_EQ(label->base.height, 9 + 2);
    EXPECT_LT(picture_at(*label, 0, 0), 128);
    EXPECT_LT(picture_at(*label, 5, 0), 128);
    EXPECT_LT(picture_at(*label, 8, 8), 128);
    EXPECT_EQ(picture_at(*label, 8, 0), 255);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EdgeLabels,
    testing::Values(Case{"BelowTicks", AxisEdge::Bottom, false, true, false, false, 1},
                    Case{"BelowGridlines", AxisEdge::Bottom, false, false, true, false, 1},
                    Case{"BelowAlone", AxisEdge::Bottom, false, false, false, false, 2},
                    Case{"BelowLightOnDark", AxisEdge::Bottom, true, false, true, false, -1},
                    Case{"LeftTicks", AxisEdge::Left, false, true, false, false, 1},
                    Case{"LeftGridlines", AxisEdge::Left, false, false, true, false, -1},
                    Case{"LeftAlone", AxisEdge::Left, false, false, false, false, 2},
                    Case{"LeftUpwardsTicks", AxisEdge::Left, false, true, false, true, 1},
                    Case{"LeftUpwardsAlone", AxisEdge::Left, false, false, false, true, -2},
                    Case{"LeftUpwardsLightOnDark", AxisEdge::Left, true, false, false, true, 0},
                    Case{"BelowTicksOffAPanel", AxisEdge::Bottom, false, true, false, false, 1, 1},
                    Case{"LeftTicksOffAPanel", AxisEdge::Left, false, true, false, false, 1, 2}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(EdgeLabels, FindNoPlacesWithoutLabelsOrTicks) {
  MemoryCanvas canvas = chart(Case{"", AxisEdge::Bottom, false, false, true, false, 0});
  box(canvas, 0, 161, 259, 229, kPaper);  // the labels wiped out
  for (const AxisEdge edge : {AxisEdge::Bottom, AxisEdge::Left}) {
    std::vector<double> found;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, edge)) {
      found.push_back(tick.position);
      EXPECT_FALSE(tick.label);
    }
    // Only the frame's corners, on which the fit pins the line when they carry a label.
    EXPECT_EQ(found, (edge == AxisEdge::Bottom ? std::vector<double>{40, 240}
                                               : std::vector<double>{20, 160}));
  }
}

// Small type touches its neighbour by an anti-aliased pixel (the caret of "10^4.5" and the 0
// before it): the label still counts two shapes, so a reading that drops one is not taken.
TEST(EdgeLabels, CountTheShapesOfGlyphsThatTouchByAFringe) {
  MemoryCanvas canvas = chart(Case{"", AxisEdge::Bottom, false, true, false, false, 0});
  const Color fringe = make_color(0xA5, 0xA5, 0xA5);
  for (const double place : places()) {
    const int at = static_cast<int>(place);
    upright_label(canvas, true, at, make_color(0, 0, 0));
    box(canvas, at, 174, at, 174, fringe);  // between the block and the L
  }
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
    if (tick.label) {
      EXPECT_EQ(tick.label->base.glyphs, 2) << tick.position;
    }
  }
}

const Color kInk = make_color(0x30, 0x30, 0x30);

// The frame on white with ticks below it at `ticks`, and no labels.
MemoryCanvas framed(const std::vector<int>& ticks) {
  MemoryCanvas canvas(260, 230);
  box(canvas, 0, 0, 259, 229, kPaper);
  box(canvas, 40, 20, 240, 20, kInk);
  box(canvas, 40, 160, 240, 160, kInk);
  box(canvas, 40, 20, 40, 160, kInk);
  box(canvas, 240, 20, 240, 160, kInk);
  for (const int at : ticks) box(canvas, at, 161, at, 165, kInk);
  return canvas;
}

// Labels of four glyphs 6 wide set a pixel apart and centred on `centres`, packed so close
// that each runs into the next as one line of text.
MemoryCanvas packed_labels(const std::vector<int>& ticks, const std::vector<int>& centres) {
  MemoryCanvas canvas = framed(ticks);
  for (const int centre : centres) {
    for (int glyph = 0; glyph < 4; ++glyph) {
      const int left = centre - 13 + 7 * glyph;
      box(canvas, left, 170, left + 5, 178, kInk);
    }
  }
  return canvas;
}

TEST(EdgeLabels, PartLabelsPackedIntoOneLineAtTheMidpointsOfTheirTicks) {
  const std::vector<int> at = {60, 90, 120, 150};
  MemoryCanvas canvas = packed_labels(at, at);
  std::vector<double> labelled;
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
    if (!tick.label) continue;
    labelled.push_back(tick.position);
    EXPECT_EQ(tick.label->box.width(), 27) << tick.position;
    EXPECT_EQ(tick.label->base.glyphs, 4) << tick.position;
  }
  EXPECT_EQ(labelled, (std::vector<double>{60, 90, 120, 150}));
}

// Packed labels centred on bands between their ticks have a gap at each band's middle,
// the midpoint of two ticks: parted there, the halves of two neighbours would make a label
// centred on the tick between them, so the line is left whole.
TEST(EdgeLabels, LeavePackedLabelsCentredBetweenTicksWhole) {
  MemoryCanvas canvas = packed_labels({45, 75, 105, 135, 165}, {60, 90, 120, 150});
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
    if (tick.label) {
      EXPECT_EQ(tick.label->box, (PixelBox{47, 170, 163, 178})) << tick.position;
    }
  }
}

// The minor ticks of a logarithmic axis step unevenly, and may each lie under a glyph of
// one label with a gap at each midpoint: the label stays whole, on the tick at its centre.
TEST(EdgeLabels, LeaveALabelWholeOverTicksSteppingUnevenly) {
  MemoryCanvas canvas = framed({84, 95, 100, 110});
  for (const auto& [left, right] :
       std::vector<std::pair<int, int>>{{80, 88}, {91, 96}, {99, 103}, {107, 120}}) {
    box(canvas, left, 170, right, 178, kInk);
  }
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
    if (tick.position != 100) {
      EXPECT_FALSE(tick.label) << tick.position;
      continue;
    }
    ASSERT_TRUE(tick.label);
    EXPECT_EQ(tick.label->box, (PixelBox{80, 170, 120, 178}));
  }
}

// The slash of a '%' in small type may break at an anti-aliased pixel, leaving a speck just
// off the rest of its glyph high in the line: no glyph of its own. A speck on the baseline (a
// point), apart from the glyphs or larger is one.
TEST(EdgeLabels, CountASpeckJustOffAGlyphHighInTheLineWithIt) {
  struct Speck {
    const char* what;
    int dx;  // its left from the label's centre; the block starts at -4
    int y;   // the glyphs stand in rows 170 to 178
    int size;
    int glyphs;
  };
  const Speck specks[] = {
      {"a pixel high up, one off the block", -6, 170, 1, 2},
      {"two pixels high up, one off the block", -7, 170, 2, 2},
      {"a point on the baseline, one off the block", -6, 178, 1, 3},
      {"a pixel high up, two off the block", -7, 170, 1, 3},
      {"a block of four high up, one off the block", -7, 170, 4, 3},
  };
  for (const Speck& speck : specks) {
    SCOPED_TRACE(speck.what);
    MemoryCanvas canvas = chart(Case{"", AxisEdge::Bottom, false, true, false, false, 0});
    for (const double place : places()) {
      const int at = static_cast<int>(place) + speck.dx;
      const int side = speck.size == 4 ? 1 : 0;
      box(canvas, at, speck.y, at + (speck.size == 2 ? 1 : side), speck.y + side, kBlack);
    }
    int labelled = 0;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (!tick.label) continue;
      ++labelled;
      EXPECT_EQ(tick.label->base.glyphs, speck.glyphs) << tick.position;
    }
    EXPECT_EQ(labelled, 4);
  }
}

// A monospace zero has a dot in its bowl, a shape apart within the ring: left out, so that
// "0" is a whole reading. A point beside the ring is a glyph of its own.
TEST(EdgeLabels, LeaveTheDotInsideAZeroOut) {
  struct Dot {
    const char* what;
    int dx;  // from the ring's centre; the ring spans 3 either side
    int y;   // the ring stands in rows 170 to 178
    int glyphs;
  };
  const Dot dots[] = {
      {"a dot in the bowl", 0, 174, 1},
      {"a point beside the ring on the baseline", 5, 178, 2},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  for (const Dot& dot : dots) {
    SCOPED_TRACE(dot.what);
    MemoryCanvas canvas = framed(at);
    for (const int centre : at) {
      box(canvas, centre - 3, 170, centre + 3, 178, kInk);
      box(canvas, centre - 2, 171, centre + 2, 177, kPaper);
      box(canvas, centre + dot.dx, dot.y, centre + dot.dx, dot.y, kInk);
    }
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (!tick.label) continue;
      labelled.push_back(tick.position);
      EXPECT_EQ(tick.label->base.glyphs, dot.glyphs) << tick.position;
      // Left out of the picture, the dot cannot make the OCR engine read a 9.
      const bool inked = picture_at(*tick.label, 3 + dot.dx, dot.y - 170) < 128;
      EXPECT_EQ(inked, dot.glyphs == 2) << tick.position;
    }
    EXPECT_EQ(labelled, (std::vector<double>{60, 90, 120, 150}));
  }
}

// A label marks a major tick: where a short minor tick lies nearer its middle (a power's
// base, set off the tick by its raised exponent), it still hangs on the long one within
// reach. With none in reach it hangs on the minor tick it is centred on.
TEST(EdgeLabels, HangALabelOnTheLongestTickWithinReach) {
  struct Minor {
    const char* what;
    int minor;  // the minor tick's row from its major one's
    int label;  // the label's middle from the major tick
    int hung;   // where it hangs, from the major tick
  };
  const Minor cases[] = {
      {"a minor tick nearer the label's middle", 3, 2, 0},
      {"the label on a minor tick, the major out of reach", 8, 8, 8},
  };
  const std::vector<int> at = {50, 80, 110, 140};
  for (const Minor& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed({});
    std::vector<double> expected;
    for (const int major : at) {
      box(canvas, 35, major, 39, major, kInk);
      box(canvas, 37, major + c.minor, 39, major + c.minor, kInk);
      upright_label(canvas, false, major + c.label, kInk);
      expected.push_back(major + c.hung);
    }
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Left)) {
      if (tick.label) labelled.push_back(tick.position);
    }
    ASSERT_EQ(labelled.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_NEAR(labelled[i], expected[i], 0.05) << i;
    }
  }
}

// A frame's corner hides its tick in the other edge's line, as long as a major one: a label
// between it and a drawn tick hangs on the nearer where that is major, on the corner where
// it is minor.
TEST(EdgeLabels, HangALabelBesideACornerOnTheNearerMajorTick) {
  struct Corner {
    const char* what;
    int length;  // of the tick drawn 3 below the corner
    double hung;
  };
  const Corner corners[] = {
      {"a major tick nearer the label", 5, 23},
      {"a minor tick nearer the label", 2, 20},
  };
  for (const Corner& c : corners) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed({});
    for (const int major : {50, 80, 110, 140}) box(canvas, 35, major, 39, major, kInk);
    box(canvas, 40 - c.length, 23, 39, 23, kInk);
    upright_label(canvas, false, 22, kInk);
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Left)) {
      if (tick.label) labelled.push_back(tick.position);
    }
    ASSERT_EQ(labelled.size(), 1U);
    EXPECT_NEAR(labelled[0], c.hung, 0.05);
  }
}

// Numbers written with room for a sign before them (" 10") and centred so in a fixed-width
// font lie half a character right of their ticks: all alike so, they hang on those ticks.
// Labels lying so unlike each other, or farther off, are doubtful over their ticks.
TEST(EdgeLabels, HangLabelsSetPastRoomForASignOnTheirTicks) {
  struct Room {
    const char* what;
    std::vector<int> offsets;  // each label's centre from its tick
    std::vector<double> hung;
  };
  const Room rooms[] = {
      {"all half a character right", {4, 4, 5, 4}, {60, 90, 120, 150}},
      {"one centred, the others right", {0, 4, 4, 4}, {60}},
      {"all farther than half a character", {6, 6, 6, 6}, {}},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  for (const Room& room : rooms) {
    SCOPED_TRACE(room.what);
    MemoryCanvas canvas = framed(at);
    for (std::size_t i = 0; i < at.size(); ++i) {
      upright_label(canvas, true, at[i] + room.offsets[i], kInk);
    }
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (tick.label) labelled.push_back(tick.position);
    }
    EXPECT_EQ(labelled, room.hung);
  }
}

// "1 000": a number's groups of digits a space apart, the whole centred on its tick mark, are
// one label; groups that are no such pair stay apart.
TEST(EdgeLabels, JoinTheGroupsOfANumberWrittenWithSpaces) {
  struct Groups {
    const char* what;
    int second_digits;
    int space;
    int offset;  // of the whole from its tick
    int glyphs;  // of the label on each tick; 0 for none
  };
  const Groups groups[] = {
      {"one digit, a space and three", 3, 7, 0, 4},
      {"one digit, a space and two", 2, 7, 0, 0},
      {"a space wider than the digits are tall", 3, 10, 0, 0},
      {"the whole off its tick", 3, 7, 6, 0},
  };
  const Color ink = make_color(0x30, 0x30, 0x30);
  for (const Groups& g : groups) {
    SCOPED_TRACE(g.what);
    MemoryCanvas canvas(260, 230);
    box(canvas, 0, 0, 259, 229, kPaper);
    box(canvas, 40, 20, 240, 20, ink);
    box(canvas, 40, 160, 240, 160, ink);
    box(canvas, 40, 20, 40, 160, ink);
    box(canvas, 240, 20, 240, 160, ink);
    for (const double place : {60.0, 120.0, 180.0}) {
      const int at = static_cast<int>(place);
      box(canvas, at, 161, at, 165, ink);
      // Digits 3 wide and 9 tall, 1 apart.
      const int width = 3 + g.space + 4 * g.second_digits - 1;
      int x = at + g.offset - width / 2;
      box(canvas, x, 170, x + 2, 178, ink);
      x += 3 + g.space;
      for (int d = 0; d < g.second_digits; ++d, x += 4) box(canvas, x, 170, x + 2, 178, ink);
    }
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (tick.position == 40 || tick.position == 240) continue;  // the corners
      const bool on_tick = tick.position == 60 || tick.position == 120 || tick.position == 180;
      if (g.glyphs == 0) {
        EXPECT_FALSE(on_tick && tick.label && tick.label->base.glyphs > 3) << tick.position;
        continue;
      }
      EXPECT_TRUE(on_tick) << tick.position;
      ASSERT_TRUE(tick.label) << tick.position;
      EXPECT_EQ(tick.label->base.glyphs, g.glyphs) << tick.position;
      EXPECT_EQ(tick.label->box.width(), 3 + g.space + 4 * 3 - 1) << tick.position;
    }
  }
}

// The pale fringe that anti-aliasing draws around small type joins its strokes (the bowl and
// the stem of a 6): the picture keeps what touches the glyphs, and leaves out pale specks apart
// from them.
TEST(EdgeLabels, KeepTheFringeAroundTheGlyphs) {
  MemoryCanvas canvas = chart(Case{"", AxisEdge::Bottom, false, true, false, false, 0});
  const Color pale = make_color(0xD0, 0xD0, 0xD0);
  for (const double place : places()) {
    const int at = static_cast<int>(place);
    box(canvas, at, 172, at, 172, pale);          // beside the L's upright
    box(canvas, at + 3, 172, at + 3, 172, pale);  // in the open corner of the L, apart
  }
  int labels = 0;
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
    if (!tick.label) continue;
    ++labels;
    EXPECT_EQ(picture_at(*tick.label, 4, 2), 255 - (0xFF - 0xD0)) << tick.position;
    EXPECT_EQ(picture_at(*tick.label, 7, 2), 255) << tick.position;
    EXPECT_EQ(tick.label->base.glyphs, 2) << tick.position;
  }
  EXPECT_EQ(labels, 4);
}

// A power written out on the line, "10^4" with a caret, reads as the base 10 and a raised 4,
// the caret in neither; the caret's fringe that joins it to the 0 stays out of the base.
TEST(EdgeLabels, SplitAPowerWrittenWithACaret) {
  const char* rows[] = {"# ###   #   # #",  //
                        "# # #  # #  # #",  //
                        "# # #.#   # # #",  //
                        "# # #       # #",  //
                        "# # #       ###",  //
                        "# # #         #",  //
                        "# ###         #"};
  MemoryCanvas canvas = chart(Case{"", AxisEdge::Bottom, false, true, false, false, 0});
  box(canvas, 0, 167, 259, 229, kPaper);
  for (const double place : places()) {
    const int left = static_cast<int>(place) - 7;
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 15; ++x) {
        const char c = rows[y][x];
        if (c == '#') canvas.set_pixel(left + x, 170 + y, make_color(0, 0, 0));
        if (c == '.') canvas.set_pixel(left + x, 170 + y, make_color(0xA8, 0xA8, 0xA8));
      }
    }
  }
  int labels = 0;
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
    if (!tick.label) continue;
    ++labels;
    const TickLabel& label = *tick.label;
    EXPECT_EQ(label.box.width(), 15) << tick.position;
    EXPECT_EQ(label.base.width, 5 + 2) << tick.position;
    EXPECT_EQ(label.base.glyphs, 2) << tick.position;
    ASSERT_TRUE(label.superscript) << tick.position;
    EXPECT_EQ(label.superscript->width, 3 + 2) << tick.position;
    EXPECT_EQ(label.superscript->height, 7 + 2) << tick.position;
  }
  EXPECT_EQ(labels, 4);
}

// Glyphs run together count one character for each line height they span: the 6 and 0 of a 60
// in small type, or a 0 and the caret beside it, so that a reading of one digit is not taken.
TEST(EdgeLabels, CountAGlyphWiderThanItsLineAsMore) {
  const struct {
    int width;
    int glyphs;
  } cases[] = {{7, 1}, {8, 1}, {9, 2}, {15, 2}, {16, 3}};
  for (const auto& c : cases) {
    MemoryCanvas canvas = chart(Case{"", AxisEdge::Bottom, false, true, false, false, 0});
    box(canvas, 0, 167, 259, 229, kPaper);
    for (const double place : places()) {
      const int left = static_cast<int>(place) - c.width / 2;
      box(canvas, left, 170, left + c.width - 1, 176, make_color(0, 0, 0));
    }
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (tick.label) {
        EXPECT_EQ(tick.label->base.glyphs, c.glyphs) << c.width;
      }
    }
  }
}

// Labels in a light grey, fainter than a dark glyph's core, are found and stretched to full
// contrast, with the small point beside them that alone would be too faint to count; dark
// labels and shapes too faint to be text stay as they were.
TEST(EdgeLabels, StretchLightLabelsToFullContrast) {
  struct Shade {
    const char* what;
    int ink;      // the labels' grey on white
    int point;    // the grey of a point one off the block, on the baseline
    int glyphs;   // 0: no label found
    int darkest;  // the picture's grey in the block
  };
  const Shade shades[] = {
      {"light grey labels", 0xB0, 0xD8, 3, 0},
      {"mid grey labels", 0x80, 0xC0, 3, 0},
      {"dark labels", 0x30, 0xD8, 2, 0x30},
      {"labels too faint to be text", 0xD0, 0xE8, 0, 0},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  for (const Shade& shade : shades) {
    SCOPED_TRACE(shade.what);
    MemoryCanvas canvas = framed(at);
    const Color grey = make_color(shade.ink, shade.ink, shade.ink);
    for (const int centre : at) {
      upright_label(canvas, true, centre, grey);
      box(canvas, centre - 6, 178, centre - 6, 178,
          make_color(shade.point, shade.point, shade.point));
    }
    int labelled = 0;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (!tick.label) continue;
      ++labelled;
      EXPECT_EQ(tick.label->base.glyphs, shade.glyphs) << tick.position;
      EXPECT_EQ(picture_at(*tick.label, 3, 4), shade.darkest) << tick.position;
    }
    EXPECT_EQ(labelled, shade.glyphs > 0 ? 4 : 0);
  }
}

// Light grey labels left of the left edge are stretched as well beside a dark axis title
// turned upright, whose letters a blurred copy joins by their faint fringes into one shape as
// tall as the frame: dark text keeps only its own fringe.
TEST(EdgeLabels, StretchLightLabelsBesideADarkTurnedTitle) {
  const struct {
    const char* what;
    int title_width;  // 0: no title
  } titles[] = {{"no title", 0}, {"a thin title", 3}, {"a bold title", 6}};
  const std::vector<int> at = {60, 90, 120, 150};
  const Color grey = make_color(0xB0, 0xB0, 0xB0);
  const Color fringe = make_color(0xC8, 0xC8, 0xC8);
  for (const auto& title : titles) {
    SCOPED_TRACE(title.what);
    MemoryCanvas canvas = framed({});
    if (title.title_width > 0) {
      box(canvas, 14 - title.title_width, 25, 13, 155, fringe);
      for (int y = 25; y + 7 <= 155; y += 9)
        box(canvas, 14 - title.title_width, y, 13, y + 7, kInk);
    }
    for (const int centre : at) {
      box(canvas, 35, centre, 39, centre, kInk);
      upright_label(canvas, false, centre, grey);
    }
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Left)) {
      if (!tick.label) continue;
      labelled.push_back(tick.position);
      EXPECT_EQ(tick.label->base.glyphs, 2) << tick.position;
      EXPECT_EQ(picture_at(*tick.label, 1, 4), 0) << tick.position;
    }
    EXPECT_EQ(labelled, std::vector<double>(at.begin(), at.end()));
  }
}

// An axis title turned upright beside the labels of the left edge, nearer one of them than
// its letters are to each other: its letters run together into a glyph far taller than the
// labels' type, which joins no label, nor does the foot of a letter broken off below it.
TEST(EdgeLabels, LeaveATallTurnedTitleOutOfTheLabelBesideIt) {
  const struct {
    const char* what;
    PixelBox title;  // the run of its letters; empty: no title
    PixelBox foot;   // a piece broken off below it; empty: none
  } titles[] = {
      {"no title", {}, {}},
      {"a title beside a label", {12, 78, 19, 102}, {}},
      {"a title ending in a foot", {12, 66, 19, 90}, {12, 93, 19, 94}},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  for (const auto& title : titles) {
    SCOPED_TRACE(title.what);
    MemoryCanvas canvas = framed({});
    for (const PixelBox& part : {title.title, title.foot}) {
      box(canvas, part.left, part.top, part.right, part.bottom, kInk);
    }
    for (const int centre : at) {
      box(canvas, 35, centre, 39, centre, kInk);
      upright_label(canvas, false, centre, kInk);
    }
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Left)) {
      if (!tick.label) continue;
      labelled.push_back(tick.position);
      EXPECT_EQ(tick.label->box.left, 22) << tick.position;
      EXPECT_EQ(tick.label->base.glyphs, 2) << tick.position;
    }
    EXPECT_EQ(labelled, std::vector<double>(at.begin(), at.end()));
  }
}

// A blurred copy fades a tick mark's end past where the tick is seen to end, and light labels
// stretched to full contrast make a glyph of the part of it near them: a glyph joined to the
// tick by its faint fringe is no text, and the labels further below are still the row nearest
// the edge. A thin glyph set apart below its tick (a 1) is a label.
TEST(EdgeLabels, LeaveOutTheFadedEndsOfTicks) {
  const struct {
    const char* what;
    int faded_end;  // the last row of the tick's faint end, from 166 below the tick; 0: none
    int label_top;
    bool thin;  // the label a dark line under its tick, else a light block
  } ends[] = {
      {"faded ends joined to their ticks", 172, 176, false},
      {"a thin label apart from its tick", 0, 168, true},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  for (const auto& end : ends) {
    SCOPED_TRACE(end.what);
    MemoryCanvas canvas = framed(at);
    for (const int x : at) {
      if (end.faded_end > 0) box(canvas, x, 166, x, end.faded_end, make_color(0xC8, 0xC8, 0xC8));
      const int bottom = end.label_top + 8;
      if (end.thin) {
        box(canvas, x, end.label_top, x, bottom, kInk);
      } else {
        box(canvas, x - 3, end.label_top, x + 3, bottom, make_color(0xA0, 0xA0, 0xA0));
      }
    }
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (!tick.label) continue;
      labelled.push_back(tick.position);
      EXPECT_EQ(tick.label->box.top, end.label_top) << tick.position;
    }
    EXPECT_EQ(labelled, std::vector<double>(at.begin(), at.end()));
  }
}

// A "2.5" in small mid-grey type, as a plotting program draws it: no pixel of it fully
// inked, its point one faint pixel away from the 5's tail. The point is a glyph still, so
// that a reading of "25" is not taken for the label.
TEST(EdgeLabels, CountAFaintPointTouchingTheNextDigitInSmallGreyType) {
  const int rows[7][11] = {
      {245, 134, 128, 143, 248, 255, 255, 235, 94, 116, 116},
      {176, 180, 255, 166, 187, 255, 255, 214, 168, 255, 255},
      {255, 255, 255, 178, 192, 255, 255, 191, 142, 147, 191},
      {255, 255, 203, 121, 246, 255, 255, 201, 188, 235, 124},
      {255, 155, 143, 245, 255, 255, 255, 255, 255, 255, 190},
      {196, 158, 255, 255, 255, 255, 255, 164, 210, 255, 159},
      {151, 112, 122, 122, 195, 217, 147, 231, 125, 124, 144},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  MemoryCanvas canvas = framed(at);
  for (const int centre : at) {
    for (int y = 0; y < 7; ++y) {
      for (int x = 0; x < 11; ++x) {
        const int grey = rows[y][x];
        canvas.set_pixel(centre - 5 + x, 170 + y, make_color(grey, grey, grey));
      }
    }
  }
  int labelled = 0;
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
    if (!tick.label) continue;
    ++labelled;
    EXPECT_EQ(tick.label->base.glyphs, 3) << tick.position;
  }
  EXPECT_EQ(labelled, 4);
}

// A light label's glyphs come out of the anti-aliasing of small type each a little darker or
// lighter: all of them are stretched by the label's darkest pixel alike, the far end of a light
// glyph beside a darker one as its near end, and a dark tick mark beside the label (reaching
// the edge's line) leaves it as light as it is.
TEST(EdgeLabels, StretchEveryGlyphOfALightLabelByItsDarkestPixel) {
  const struct {
    const char* what;
    AxisEdge edge;
  } sides[] = {
      {"below the bottom edge", AxisEdge::Bottom},
      {"left of the left edge, a dark tick mark three pixels off", AxisEdge::Left},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  const Color dark_glyph = make_color(0x70, 0x70, 0x70);
  const Color light_glyph = make_color(0xA0, 0xA0, 0xA0);
  const int stretched = 255 - (255 - 0xA0) * 255 / (255 - 0x70);
  for (const auto& side : sides) {
    SCOPED_TRACE(side.what);
    const bool below = side.edge == AxisEdge::Bottom;
    MemoryCanvas canvas = framed(below ? at : std::vector<int>{});
    for (const int centre : at) {
      // A block 3 wide, then an L 9 wide a pixel off: its foot's far end lies beyond the gap
      // between letters from the block.
      const int left = below ? centre - 6 : 18;
      const int top = below ? 170 : centre - 4;
      box(canvas, left, top, left + 2, top + 8, dark_glyph);
      box(canvas, left + 4, top, left + 4, top + 8, light_glyph);
      box(canvas, left + 4, top + 7, left + 12, top + 8, light_glyph);
      if (!below) box(canvas, left + 16, centre, 39, centre, kInk);
    }
    int labelled = 0;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, side.edge)) {
      if (!tick.label) continue;
      ++labelled;
      EXPECT_EQ(picture_at(*tick.label, 0, 0), 0) << tick.position;
      EXPECT_EQ(picture_at(*tick.label, 4, 4), stretched) << tick.position;
      EXPECT_EQ(picture_at(*tick.label, 12, 8), stretched) << tick.position;
    }
    EXPECT_EQ(labelled, 4);
  }
}

// Small serif type breaks a glyph at its faint thin diagonal into an arc and a foot stacked
// just below it (a 2): both are one glyph of the label; a shape further below is not.
TEST(EdgeLabels, JoinTheStackedPiecesOfAGlyphBrokenAtAFaintStroke) {
  struct Break {
    const char* what;
    int rows_between;  // the faint rows between the arc and the foot
    int bottom;        // the label's lowest row
    int glyphs;        // the arc alone is wider than its line is tall: two characters' room
  };
  const Break breaks[] = {
      {"a foot two rows below the arc", 2, 177, 1},
      {"a foot three rows below the arc", 3, 173, 2},
  };
  const std::vector<int> at = {60, 90, 120, 150};
  for (const Break& broken : breaks) {
    SCOPED_TRACE(broken.what);
    MemoryCanvas canvas = framed(at);
    const int foot = 174 + broken.rows_between;
    for (const int centre : at) {
      box(canvas, centre - 3, 170, centre + 3, 170, kInk);  // the arc
      box(canvas, centre + 3, 170, centre + 3, 173, kInk);
      for (int row = 174; row < foot; ++row) {
        const int x = centre + 2 - (row - 174);
        box(canvas, x, row, x, row, make_color(0xC0, 0xC0, 0xC0));
      }
      box(canvas, centre - 3, foot, centre + 3, foot + 1, kInk);
    }
    int labelled = 0;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom)) {
      if (!tick.label || tick.label->box.top != 170) continue;
      ++labelled;
      EXPECT_EQ(tick.label->box.bottom, broken.bottom) << tick.position;
      EXPECT_EQ(tick.label->base.glyphs, broken.glyphs) << tick.position;
    }
    EXPECT_EQ(labelled, 4);
  }
}

// Left of the left edge, upright single digits of small serif type, some broken at a faint
// stroke into two pieces stacked just apart: the bar above a 5's body, a 2's arc above its
// foot. They are pieces of upright glyphs, not letters of text reading upwards.
TEST(EdgeLabels, ReadBrokenUprightDigitsBesideAColumnUpright) {
  MemoryCanvas canvas = framed({});
  for (const int at : {60, 90, 120, 150}) box(canvas, 35, at, 39, at, kInk);
  struct Digit {
    int centre;
    int width;  // of the whole glyph
  };
  const Digit digits[] = {{60, 3}, {90, 5}, {120, 3}, {150, 5}};
  box(canvas, 26, 56, 28, 64, kInk);  // a whole 1
  box(canvas, 25, 86, 28, 86, kInk);  // a 5's bar, a row above its body
  box(canvas, 24, 88, 28, 88, kInk);
  box(canvas, 28, 88, 28, 94, kInk);
  box(canvas, 24, 94, 28, 94, kInk);
  box(canvas, 26, 116, 28, 124, kInk);  // a whole 1
  box(canvas, 24, 146, 28, 146, kInk);  // a 2's arc, a row above its foot
  box(canvas, 28, 146, 28, 151, kInk);
  box(canvas, 24, 153, 28, 154, kInk);
  std::vector<double> labelled;
  for (const AxisTick& tick :
       find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Left)) {
    if (!tick.label) continue;
    labelled.push_back(tick.position);
    const Digit* digit = std::find_if(std::begin(digits), std::end(digits),
                                      [&](const Digit& d) { return d.centre == tick.position; });
    ASSERT_NE(digit, std::end(digits)) << tick.position;
    EXPECT_EQ(tick.label->base.glyphs, 1) << tick.position;
    EXPECT_EQ(tick.label->base.width, digit->width + 2) << tick.position;
    EXPECT_EQ(tick.label->base.height, 9 + 2) << tick.position;
  }
  EXPECT_EQ(labelled, (std::vector<double>{60, 90, 120, 150}));
}

// Left of the left edge, labels that are each one shape 10 wide and 7 tall: two digits of
// small type run together upright, or one digit lying on its side. The other axis's labels,
// set in the same type, tell which: upright ones as tall as they are, or as tall as these are
// wide; without them a shape wider than tall lies on its side.
TEST(EdgeLabels, TurnLoneWideShapesBesideAColumnByTheOtherAxisTextHeight) {
  struct Form {
    int text_height;
    bool upright;
  };
  for (const Form form : {Form{7, true}, Form{10, false}, Form{0, false}}) {
    MemoryCanvas canvas = framed({});
    for (const int at : {60, 90, 120, 150}) {
      box(canvas, 35, at, 39, at, kInk);
      box(canvas, 24, at - 3, 33, at + 3, kInk);
    }
    AxisPlace place = edge_place(kFrame, AxisEdge::Left);
    place.text_height = form.text_height;
    std::vector<double> labelled;
    for (const AxisTick& tick :
         find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, place)) {
      if (!tick.label) continue;
      labelled.push_back(tick.position);
      EXPECT_EQ(tick.label->base.width, (form.upright ? 10 : 7) + 2) << form.text_height;
      EXPECT_EQ(tick.label->base.height, (form.upright ? 7 : 10) + 2) << form.text_height;
    }
    EXPECT_EQ(labelled, (std::vector<double>{60, 90, 120, 150})) << form.text_height;
  }
}

}  // namespace
}  // namespace trazel
