#include "figure/axes/axes_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "engine/memory_canvas.h"

namespace trazel {
namespace {

const PlotFrame kFrame{{40, 20}, {240, 160}};
constexpr int kShortest = 6;  // the height of the glyph that reads 0

// Reads a label of one glyph as the number its height stands for, kShortest tall a 0.
class HeightOcr : public LabelOcr {
 public:
  LineReading read_line(const GreyPicture& picture,
                        const std::function<bool(const std::string&)>&) override {
    return {std::to_string(picture.height - 2 - kShortest), true};  // a margin of 1
  }
};

void box(MemoryCanvas& canvas, int left, int top, int right, int bottom) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) canvas.set_pixel(x, y, kBlack);
  }
}

// A row of labels along a line drawn across the frame, or on its edge: a row (`horizontal`) or
// a column at `line`, the labels on the side `side` points to, with a tick mark each.
struct LabelRow {
  bool horizontal;
  int line;
  int side;
  // At five places a step apart, the first half a step in: a label on a corner would
  // stand where the other axis's scale note does.
  std::vector<int> values;
};

void draw(MemoryCanvas& canvas, const LabelRow& row) {
  const int first = row.horizontal ? kFrame.upper.x : kFrame.upper.y;
  const int last = row.horizontal ? kFrame.lower.x : kFrame.lower.y;
  if (row.horizontal) box(canvas, first, row.line, last, row.line);
  if (!row.horizontal) box(canvas, row.line, first, row.line, last);
  for (std::size_t i = 0; i < row.values.size(); ++i) {
    const int step = (last - first) * 2 / 9;
    const int at = first + step / 2 + static_cast<int>(i) * step;
    const int tall = kShortest + row.values[i];
    const int tick_from = row.line + row.side;
    const int tick_to = row.line + 4 * row.side;
    // The glyph starts 4 past the tick's end.
    const int near = row.line + 8 * row.side;
    const int far = near + (row.horizontal ? tall - 1 : 3) * row.side;
    if (row.horizontal) {
      box(canvas, at, std::min(tick_from, tick_to), at, std::max(tick_from, tick_to));
      box(canvas, at - 2, std::min(near, far), at + 1, std::max(near, far));
    } else {
      box(canvas, std::min(tick_from, tick_to), at, std::max(tick_from, tick_to), at);
      box(canvas, std::min(near, far), at - tall / 2, std::max(near, far),
          at - tall / 2 + tall - 1);
    }
  }
}

MemoryCanvas chart(const std::vector<LabelRow>& rows) {
  MemoryCanvas canvas(280, 240);
  for (int y = 0; y < 240; ++y) {
    for (int x = 0; x < 280; ++x) canvas.set_pixel(x, y, make_color(0xFF, 0xFF, 0xFF));
  }
  box(canvas, 40, 20, 240, 20);
  box(canvas, 40, 160, 240, 160);
  box(canvas, 40, 20, 40, 160);
  box(canvas, 240, 20, 240, 160);
  for (const LabelRow& row : rows) draw(canvas, row);
  return canvas;
}

AxesReading read(MemoryCanvas& canvas) {
  HeightOcr ocr;
  return read_axes(canvas, canvas.width(), canvas.height(), kFrame, AxesRequest{}, ocr);
}

const std::vector<int> kRising = {0, 1, 2, 3, 4};
const std::vector<int> kFalling = {4, 3, 2, 1, 0};  // down a column: 0 at the bottom
const LabelRow kBelow{true, 160, +1, kRising};
const LabelRow kLeftOf{false, 40, -1, kFalling};

TEST(ReadAxes, ReadsTheLabelsWhereverTheAxisCarriesThem) {
  const struct {
    const char* what;
    std::vector<LabelRow> rows;
  } cases[] = {
      {"below the bottom edge and left of the left one", {kBelow, kLeftOf}},
      {"above the top edge", {LabelRow{true, 20, -1, kRising}, kLeftOf}},
      {"right of the right edge", {kBelow, LabelRow{false, 240, +1, kFalling}}},
      {"inside the top edge", {LabelRow{true, 20, +1, kRising}, kLeftOf}},
      {"below a line across the plot", {LabelRow{true, 100, +1, kRising}, kLeftOf}},
      {"above a line across the plot", {LabelRow{true, 100, -1, kRising}, kLeftOf}},
      {"right of a line down the plot", {kBelow, LabelRow{false, 120, +1, kFalling}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = chart(c.rows);
    const AxesReading reading = read(canvas);
    // Labels step 1 over 44 columns from column 62, and over 31 rows up from row 159.
    EXPECT_NEAR(std::stod(reading.texts.x0), -22.0 / 44, 1e-9);
    EXPECT_NEAR(std::stod(reading.texts.dx), 200.0 / 44, 1e-9);
    EXPECT_NEAR(std::stod(reading.texts.y0), -1.0 / 31, 1e-9);
    EXPECT_NEAR(std::stod(reading.texts.dy), 140.0 / 31, 1e-9);
  }
}

TEST(ReadAxes, RefusesLabelsElsewhereWhereTheEdgesOrTheLinesAcrossAreDoubtful) {
  const std::vector<int> jumbled = {0, 3, 4, 1, 2};  // no three on a line
  const struct {
    const char* what;
    std::vector<LabelRow> rows;
  } cases[] = {
      // The bottom edge's numbers are the axis's, the top ones perhaps a second axis's.
      {"numbers below the bottom edge that do not read",
       {LabelRow{true, 160, +1, jumbled}, LabelRow{true, 20, -1, kRising}, kLeftOf}},
      {"two lines across labelled apart",
       {LabelRow{true, 60, +1, kRising}, LabelRow{true, 110, +1, kFalling}, kLeftOf}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = chart(c.rows);
    try {
      read(canvas);
      ADD_FAILURE() << "read";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code(), FailureCode::HorizontalAxisUnread);
    }
  }
}

}  // namespace
}  // namespace trazel
