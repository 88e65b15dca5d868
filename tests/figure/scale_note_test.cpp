#include "figure/axes/scale_note.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/memory_canvas.h"

namespace trazel {
namespace {

const PlotFrame kFrame{{60, 40}, {260, 200}};
constexpr int kLabelHeight = 9;

// Reads every picture as the same text, as the OCR engine would read a note.
class FixedOcr : public LabelOcr {
 public:
  explicit FixedOcr(std::string text) : text_(std::move(text)) {}
  LineReading read_line(const GreyPicture&,
                        const std::function<bool(const std::string&)>&) override {
    return {text_, true};
  }

 private:
  std::string text_;
};

void block(MemoryCanvas& canvas, int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) canvas.set_pixel(x, y, kBlack);
  }
}

// Glyphs of the labels' height in a row, 4 wide and 2 apart, from `left` with their top at `top`.
void text(MemoryCanvas& canvas, int left, int top, int glyphs) {
  for (int i = 0; i < glyphs; ++i) block(canvas, left + 6 * i, top, 4, kLabelHeight);
}

// The left axis's ticks, each with a label box left of it; the top one sits on the frame's top.
std::vector<AxisTick> left_ticks() {
  std::vector<AxisTick> ticks;
  for (int row = kFrame.upper.y; row <= kFrame.lower.y; row += 40) {
    TickLabel label;
    label.box = PixelBox{30, row - 4, 50, row + 4};
    ticks.push_back(AxisTick{static_cast<double>(row), label, 0});
  }
  return ticks;
}

TEST(ScaleNote, IsANumberSetAgainstTheLeftAxisTopEnd) {
  const struct {
    const char* what;
    int left;  // of the text above the frame
    int glyphs;
    const char* read;
    bool note;
  } cases[] = {
      {"a factor at the axis's line", 60, 3, "1e6", true},
      {"an offset at the axis's line", 61, 4, "+1e3", true},
      {"a power of ten written with a times sign", 60, 5, "x10^6", true},
      {"a title's word at the axis's line", 60, 5, "", false},
      {"a title centred over the plot", 140, 3, "1e6", false},
      {"a title as long as words are", 60, 12, "1e6", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas(320, 240);
    text(canvas, c.left, kFrame.upper.y - 2 * kLabelHeight, c.glyphs);
    FixedOcr ocr(c.read);
    EXPECT_EQ(has_scale_note(canvas, 320, 240, kFrame, edge_place(kFrame, AxisEdge::Left),
                             left_ticks(), ocr),
              c.note);
  }
}

TEST(ScaleNote, IsNoneOfTheAxisOwnLabels) {
  // The top label, centred on the frame's top, reaches above it.
  MemoryCanvas canvas(320, 240);
  text(canvas, 32, kFrame.upper.y - 4, 3);
  FixedOcr ocr("1.0");
  EXPECT_FALSE(has_scale_note(canvas, 320, 240, kFrame, edge_place(kFrame, AxisEdge::Left),
                              left_ticks(), ocr));
}

TEST(ScaleNote, IsBelowTheLowerAxisLabelsAtItsRightEnd) {
  std::vector<AxisTick> ticks;
  for (int column = kFrame.upper.x; column <= kFrame.lower.x; column += 50) {
    TickLabel label;
    label.box = PixelBox{column - 6, 205, column + 6, 213};
    ticks.push_back(AxisTick{static_cast<double>(column), label, 0});
  }
  for (const bool at_end : {true, false}) {
    SCOPED_TRACE(at_end ? "at the right end" : "centred, as an axis title");
    MemoryCanvas canvas(320, 240);
    text(canvas, at_end ? kFrame.lower.x - 16 : 150, 218, 3);
    FixedOcr ocr("1e7");
    EXPECT_EQ(
        has_scale_note(canvas, 320, 240, kFrame, edge_place(kFrame, AxisEdge::Bottom), ticks, ocr),
        at_end);
  }
}

}  // namespace
}  // namespace trazel
