/*
 * Checks which pixels an ellipse box yields and which box a marker asks the canvas to draw.
 * plot_box() collects the pixels in a map from position to part, and pixels_of() shifts them to a
 * common origin, so the single expected shape from marker_outline() and marker_fill() serves boxes
 * anywhere in the int range. The marker tests look only at the recorded calls.
 */
#include "engine/ellipse.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <set>
#include <utility>

#include "engine/marker.h"
#include "tests/engine/recording_canvas.h"

namespace trazel {
namespace {

using test_support::Box;
using test_support::RecordingCanvas;
using Pixel = std::pair<int, int>;
using Plotted = std::map<Pixel, EllipsePart>;

// Every pixel plotted, with its part; a pixel plotted twice fails the test.
Plotted plot_box(int left, int top, int right, int bottom) {
  Plotted plotted;
  for_each_ellipse_pixel(left, top, right, bottom, [&](int x, int y, EllipsePart part) {
    // emplace() leaves an existing entry alone and returns false, which is how a second visit to a
    // pixel is noticed.
    EXPECT_TRUE(plotted.emplace(Pixel{x, y}, part).second) << "plotted twice: " << x << "," << y;
  });
  return plotted;
}

std::set<Pixel> pixels_of(const Plotted& plotted, EllipsePart part, Pixel origin = {0, 0}) {
  std::set<Pixel> pixels;
  for (const auto& [pixel, p] : plotted) {
    if (p == part) pixels.insert({pixel.first - origin.first, pixel.second - origin.second});
  }
  return pixels;
}

// Four pixels on each side of the 6 by 6 box, 16 in all; the corners, such as (-3, -3), are not
// part of the shape.
std::set<Pixel> marker_outline() {
  std::set<Pixel> pixels;
  for (int d = -2; d <= 1; ++d) {
    pixels.insert({d, -3});
    pixels.insert({d, 2});
    pixels.insert({-3, d});
    pixels.insert({2, d});
  }
  return pixels;
}

std::set<Pixel> marker_fill() {
  std::set<Pixel> pixels;
  for (int dx = -2; dx <= 1; ++dx) {
    for (int dy = -2; dy <= 1; ++dy) pixels.insert({dx, dy});
  }
  return pixels;
}

TEST(EllipseTest, MarkerBoxGivesExactlyTheMarkerPixels) {
  const Pixel origins[] = {{0, 0}, {105, 199}, {-40, 7}};
  for (const Pixel& origin : origins) {
    const auto [x, y] = origin;
    // Right and bottom are exclusive, so the offsets run from -3 to 2 and the shape is not centred
    // on its point.
    const Plotted plotted = plot_box(x - 3, y - 3, x + 3, y + 3);
    EXPECT_EQ(pixels_of(plotted, EllipsePart::Outline, origin), marker_outline());
    EXPECT_EQ(pixels_of(plotted, EllipsePart::Fill, origin), marker_fill());
    // 16 outline and 16 fill pixels, which is the 36 of the box less its four corners.
    EXPECT_EQ(plotted.size(), 32u);
  }
}

TEST(EllipseTest, BoxAtTheEndsOfTheIntRangeKeepsTheShape) {
  // Adding top and bottom as ints would overflow here, so the plotting cannot rely on such sums.
  // The last column plotted is INT_MAX - 1.
  const Plotted plotted = plot_box(INT_MAX - 6, INT_MIN, INT_MAX, INT_MIN + 6);
  const Pixel origin{INT_MAX - 3, INT_MIN + 3};
  EXPECT_EQ(pixels_of(plotted, EllipsePart::Outline, origin), marker_outline());
  EXPECT_EQ(pixels_of(plotted, EllipsePart::Fill, origin), marker_fill());
}

TEST(EllipseTest, EmptyOrReversedBoxPlotsNothing) {
  const Box boxes[] = {{5, 5, 5, 10}, {5, 5, 10, 5}, {10, 5, 5, 10}, {5, 10, 10, 5}};
  for (const Box& b : boxes) {
    EXPECT_TRUE(plot_box(b.left, b.top, b.right, b.bottom).empty())
        << b.left << "," << b.top << "," << b.right << "," << b.bottom;
  }
}

// With a single pixel there is no room for a fill, so the outline takes it.
TEST(EllipseTest, OnePixelBoxIsOneOutlinePixel) {
  EXPECT_EQ(plot_box(4, 9, 5, 10), (Plotted{{{4, 9}, EllipsePart::Outline}}));
}

// On any box the shape stays inside it, is mirror-symmetric, and its outline closes
// the fill in: every fill pixel has all four neighbours in the ellipse.
TEST(EllipseTest, ShapeIsSymmetricClosedAndInsideTheBox) {
  const Box boxes[] = {{0, 0, 20, 10}, {0, 0, 7, 7}, {-3, 2, 2, 40}, {0, 0, 2, 100}, {0, 0, 61, 3}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(::testing::Message()
                 << b.left << "," << b.top << "," << b.right << "," << b.bottom);
    const Plotted plotted = plot_box(b.left, b.top, b.right, b.bottom);
    // An empty result would let the loop below pass without checking anything.
    ASSERT_FALSE(plotted.empty());
    for (const auto& [pixel, part] : plotted) {
      const auto [x, y] = pixel;
      EXPECT_TRUE(x >= b.left && x < b.right && y >= b.top && y < b.bottom);
      // The edges are half-open, hence the -1: in the box from -3 to 2, column -3 mirrors to -3 +
      // 2 - 1 + 3 = 1.
      const Pixel mirrored_x{b.left + b.right - 1 - x, y};
      const Pixel mirrored_y{x, b.top + b.bottom - 1 - y};
      // Asserted rather than expected, because at() below throws for a missing pixel.
      ASSERT_TRUE(plotted.contains(mirrored_x));
      ASSERT_TRUE(plotted.contains(mirrored_y));
      EXPECT_EQ(plotted.at(mirrored_x), part);
      EXPECT_EQ(plotted.at(mirrored_y), part);
      if (part == EllipsePart::Fill) {
        EXPECT_TRUE(plotted.contains({x - 1, y}) && plotted.contains({x + 1, y}) &&
                    plotted.contains({x, y - 1}) && plotted.contains({x, y + 1}));
      }
    }
  }
}

TEST(MarkerTest, DrawsOneEllipseInTheBoxAroundThePoint) {
  RecordingCanvas canvas(10, 10);
  draw_marker(canvas, {105, -2});
  EXPECT_EQ(canvas.draws, (std::vector<Box>{{102, -5, 108, 1}}));
  // draw_marker() leaves the fill colour alone, so its caller has to set it first.
  EXPECT_TRUE(canvas.fills.empty());
}

TEST(MarkerTest, PointAtTheEndsOfTheIntRangeSaturatesItsBox) {
  RecordingCanvas canvas(10, 10);
  draw_marker(canvas, {INT_MAX, INT_MIN});
  draw_marker(canvas, {INT_MIN + 1, INT_MAX - 2});
  // Sides that would pass the int range stop at its end, so these boxes are narrower than the
  // usual six: INT_MAX + 3 becomes INT_MAX, leaving a width of 3.
  EXPECT_EQ(canvas.draws, (std::vector<Box>{{INT_MAX - 3, INT_MIN, INT_MAX, INT_MIN + 3},
                                            {INT_MIN, INT_MAX - 5, INT_MIN + 4, INT_MAX}}));
}

}  // namespace
}  // namespace trazel
