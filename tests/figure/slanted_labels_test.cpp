#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/axes/axis_labels.h"
#include "figure/axes/axis_ticks.h"

namespace trazel {
namespace {

const PlotFrame kFrame{{40, 20}, {240, 160}};
const Color kPaper = make_color(0xFF, 0xFF, 0xFF);
const Color kInk = make_color(0x30, 0x30, 0x30);
const std::vector<int> kPlaces = {70, 110, 150, 190};

void box(MemoryCanvas& canvas, int left, int top, int right, int bottom, Color colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) canvas.set_pixel(x, y, colour);
  }
}

// Where a program hangs a slanted label: its near end's upper corner, middle or lower corner.
enum class Anchor { Upper, Middle, Lower };

struct Case {
  const char* name;
  int sense;       // +1 reading upwards to the right, -1 downwards
  double degrees;  // the text's turn off the edge
  Anchor anchor;
  int extra_ticks;  // ticks this far either side of each place as well; 0 for none
};

// A label 18 long and 12 tall along its line: a block, an L and a low block, so that its picture
// shows which way it was turned.
// Turned by `degrees` and hung on `place` 6 pixels below the edge by its end nearest it.
void slanted_label(MemoryCanvas& canvas, const Case& c, int place) {
  const double turn = c.degrees * M_PI / 180;
  const double along_x = std::cos(turn);
  const double along_y = -c.sense * std::sin(turn);
  const double down_x = c.sense * std::sin(turn);
  const double down_y = std::cos(turn);
  const double end = c.sense > 0 ? 18 : 0;
  const double down = c.anchor == Anchor::Upper ? 0 : c.anchor == Anchor::Middle ? 6 : 12;
  // The near end's upper corner lies highest, 6 below the edge.
  const double origin_x = place - end * along_x - down * down_x;
  const double origin_y = 167 - end * along_y;
  const auto inked = [](double u, double v) {
    if (v < 0 || v >= 12) return false;
    return (u >= 0 && u < 4) || (u >= 7 && u < 9) || (u >= 7 && u < 11 && v >= 10) ||
           (u >= 14 && u < 18 && v >= 7);
  };
  for (int y = 162; y < 225; ++y) {
    for (int x = 0; x < 260; ++x) {
      const double dx = x + 0.5 - origin_x;
      const double dy = y + 0.5 - origin_y;
      if (inked(dx * along_x + dy * along_y, dx * down_x + dy * down_y)) {
        canvas.set_pixel(x, y, kInk);
      }
    }
  }
}

MemoryCanvas chart(const Case& c) {
  MemoryCanvas canvas(260, 230);
  box(canvas, 0, 0, 259, 229, kPaper);
  box(canvas, 40, 20, 240, 20, kInk);
  box(canvas, 40, 160, 240, 160, kInk);
  box(canvas, 40, 20, 40, 160, kInk);
  box(canvas, 240, 20, 240, 160, kInk);
  for (const int place : kPlaces) {
    box(canvas, place, 161, place, 163, kInk);
    if (c.extra_ticks > 0) {
      box(canvas, place - c.extra_ticks, 161, place - c.extra_ticks, 163, kInk);
      box(canvas, place + c.extra_ticks, 161, place + c.extra_ticks, 163, kInk);
    }
    slanted_label(canvas, c, place);
  }
  return canvas;
}

std::vector<const AxisTick*> labelled(const std::vector<AxisTick>& ticks) {
  std::vector<const AxisTick*> result;
  for (const AxisTick& tick : ticks) {
    if (tick.label) result.push_back(&tick);
  }
  return result;
}

int picture_at(const GreyPicture& picture, double x, double y) {
  return picture.pixels[static_cast<std::size_t>(y * picture.height) * picture.width +
                        static_cast<std::size_t>(x * picture.width)];
}

class SlantedLabels : public testing::TestWithParam<Case> {};

TEST_P(SlantedLabels, HangEachByItsNearEndWithAnUprightPicture) {
  const Case& c = GetParam();
  MemoryCanvas canvas = chart(c);
  const std::vector<AxisTick> ticks =
      find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom);
  const std::vector<const AxisTick*> found = labelled(ticks);
  ASSERT_EQ(found.size(), kPlaces.size());
  for (std::size_t i = 0; i < kPlaces.size(); ++i) {
    EXPECT_NEAR(found[i]->position, kPlaces[i], 0.05) << i;
    // Three glyphs reading across: the block at the left, the L's foot low, the low block last.
    const GreyPicture& picture = found[i]->label->base;
    EXPECT_EQ(picture.glyphs, 3) << i;
    EXPECT_GT(picture.width, picture.height) << i;
    EXPECT_LT(picture_at(picture, 0.15, 0.5), 128) << i;
    EXPECT_EQ(picture_at(picture, 0.6, 0.2), 255) << i;
    EXPECT_LT(picture_at(picture, 0.9, 0.75), 128) << i;
    EXPECT_EQ(picture_at(picture, 0.9, 0.15), 255) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, SlantedLabels,
    testing::Values(Case{"UpwardsByTheMiddle", +1, 45, Anchor::Middle, 0},
                    Case{"UpwardsByTheUpperCorner", +1, 45, Anchor::Upper, 0},
                    Case{"UpwardsByTheLowerCorner", +1, 45, Anchor::Lower, 0},
                    Case{"DownwardsByTheMiddle", -1, 45, Anchor::Middle, 0},
                    Case{"DownwardsByTheUpperCorner", -1, 45, Anchor::Upper, 0},
                    Case{"UpwardsNearlyAt45Degrees", +1, 47, Anchor::Middle, 0}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Text turned otherwise than by 45 degrees is not read as slanted.
class OtherTurns : public testing::TestWithParam<Case> {};

TEST_P(OtherTurns, AreNotSlanted) {
  MemoryCanvas canvas = chart(GetParam());
  const EdgeSpan span{true, +1, 40, 240, 40, {40, 70, 110, 150, 190, 240}};
  const std::vector<EdgeLabel> labels = edge_labels(canvas, PixelBox{0, 164, 259, 229}, span);
  ASSERT_FALSE(labels.empty());
  for (const EdgeLabel& label : labels) {
    EXPECT_FALSE(label.slanted);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, OtherTurns,
                         testing::Values(Case{"By30Degrees", +1, 30, Anchor::Middle, 0},
                                         Case{"By60Degrees", -1, 60, Anchor::Middle, 0},
                                         Case{"Upright", +1, 0, Anchor::Middle, 0}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

// A label whose end lies over two ticks could be either's: it hangs on none.
TEST(SlantedLabels, OverTwoTicksHangOnNone) {
  MemoryCanvas canvas = chart(Case{"", +1, 45, Anchor::Middle, 4});
  const std::vector<AxisTick> ticks =
      find_axis_ticks(canvas, canvas.width(), canvas.height(), kFrame, AxisEdge::Bottom);
  EXPECT_TRUE(labelled(ticks).empty());
}

}  // namespace
}  // namespace trazel
