#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/legend/legend_reader.h"

namespace trazel {
namespace {

constexpr int kWidth = 400, kHeight = 300;
const PlotFrame kFrame{{40, 20}, {380, 260}};
constexpr Color kRed = make_color(0xD6, 0x27, 0x28);
constexpr Color kBlue = make_color(0x1F, 0x77, 0xB4);
constexpr Color kGreen = make_color(0x2C, 0xA0, 0x2C);
constexpr Color kGrey = make_color(0x55, 0x55, 0x55);

void block(MemoryCanvas& canvas, int left, int top, int width, int height, Color colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) canvas.set_pixel(x, y, colour);
  }
}

// Stands in for the engine: a picture of n glyphs reads as the n-th name, surely unless n is
// among the `unsure`; the pictures given are kept.
class TableOcr : public TextOcr {
 public:
  explicit TableOcr(std::map<int, std::string> names, std::set<int> unsure = {})
      : names_(std::move(names)), unsure_(std::move(unsure)) {}
  LineReading read_text(const GreyPicture& picture) override {
    pictures.push_back(picture);
    const auto name = names_.find(picture.glyphs);
    if (name == names_.end()) return {};
    return {name->second, unsure_.count(picture.glyphs) == 0};
  }
  std::vector<GreyPicture> pictures;

 private:
  std::map<int, std::string> names_;
  std::set<int> unsure_;
};

const std::map<int, std::string> kNames = {{3, "Ctl"}, {4, "Fast"}, {5, "Model"}};

// A name of n glyphs, each a 5 x 9 block two pixels apart, its middle row at `middle`.
int name_at(MemoryCanvas& canvas, int left, int middle, int glyphs, Color ink = kBlack) {
  for (int i = 0; i < glyphs; ++i) block(canvas, left + 7 * i, middle - 4, 5, 9, ink);
  return left + 7 * glyphs - 2;
}

MemoryCanvas framed_chart() {
  MemoryCanvas canvas(kWidth + 1, kHeight + 1);
  block(canvas, kFrame.upper.x, kFrame.upper.y, kFrame.lower.x - kFrame.upper.x + 1, 1, kBlack);
  block(canvas, kFrame.upper.x, kFrame.lower.y, kFrame.lower.x - kFrame.upper.x + 1, 1, kBlack);
  block(canvas, kFrame.upper.x, kFrame.upper.y, 1, kFrame.lower.y - kFrame.upper.y + 1, kBlack);
  block(canvas, kFrame.lower.x, kFrame.upper.y, 1, kFrame.lower.y - kFrame.upper.y + 1, kBlack);
  // A curve across the plot, so the legend is not the only colour.
  for (int x = 45; x < 375; ++x) block(canvas, x, 200 - (x - 45) / 3, 1, 2, kGreen);
  return canvas;
}

struct Entry {
  int glyphs;
  Color colour;
};

// A framed legend in the plot's top-right corner: a column of 20-pixel line samples (or
// 8-pixel squares), each with its name after it, or before it.
PixelBox column_legend(MemoryCanvas& canvas, const std::vector<Entry>& entries, bool squares,
                       bool names_first) {
  const PixelBox box{names_first ? 290 : 270, 30, names_first ? 370 : 350,
                     40 + 20 * static_cast<int>(entries.size())};
  block(canvas, box.left, box.top, box.right - box.left + 1, 1, make_color(0xCC, 0xCC, 0xCC));
  block(canvas, box.left, box.bottom, box.right - box.left + 1, 1, make_color(0xCC, 0xCC, 0xCC));
  block(canvas, box.left, box.top, 1, box.bottom - box.top + 1, make_color(0xCC, 0xCC, 0xCC));
  block(canvas, box.right, box.top, 1, box.bottom - box.top + 1, make_color(0xCC, 0xCC, 0xCC));
  int middle = 45;
  for (const Entry& e : entries) {
    const int swatch_left = names_first ? 340 : 276;
    if (squares) {
      block(canvas, swatch_left + 6, middle - 4, 8, 8, e.colour);
    } else {
      block(canvas, swatch_left, middle, 20, 2, e.colour);
    }
    if (names_first) {
      name_at(canvas, 334 - (7 * e.glyphs - 2), middle, e.glyphs);
    } else {
      name_at(canvas, 302, middle, e.glyphs);
    }
    middle += 20;
  }
  return box;
}

TEST(LegendReader, ReadsAColumnOfSwatchesWithTheirNames) {
  const struct {
    const char* what;
    bool squares;
    bool names_first;
  } cases[] = {
      {"line samples, names after them", false, false},
      {"filled squares, names after them", true, false},
      {"line samples, names before them (gnuplot's key)", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed_chart();
    const PixelBox frame = column_legend(canvas, {{5, kRed}, {3, kBlue}}, c.squares, c.names_first);
    TableOcr ocr(kNames);
    const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
    ASSERT_TRUE(legend.has_value());
    ASSERT_EQ(legend->entries.size(), 2u);
    EXPECT_EQ(legend->entries[0].name, "Model");
    EXPECT_EQ(legend->entries[0].colour, kRed);
    EXPECT_EQ(legend->entries[1].name, "Ctl");
    EXPECT_EQ(legend->entries[1].colour, kBlue);
    EXPECT_EQ(legend->box.left, frame.left);
    EXPECT_EQ(legend->box.top, frame.top);
    EXPECT_EQ(legend->box.right, frame.right);
    EXPECT_EQ(legend->box.bottom, frame.bottom);
    // The engine is given the name alone: no swatch, its glyphs and a one-pixel margin.
    for (const GreyPicture& picture : ocr.pictures) {
      EXPECT_EQ(picture.height, 9 + 2);
      EXPECT_EQ(picture.width, 7 * picture.glyphs - 2 + 2);
    }
  }
}

TEST(LegendReader, ReadsARowBelowThePlotLeftToRight) {
  MemoryCanvas canvas = framed_chart();
  int left = 80;
  for (const Entry& e : {Entry{4, kBlue}, Entry{5, kRed}, Entry{3, kGreen}}) {
    block(canvas, left, 280, 20, 2, e.colour);
    left = name_at(canvas, left + 26, 280, e.glyphs) + 30;
  }
  TableOcr ocr(kNames);
  const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
  ASSERT_TRUE(legend.has_value());
  ASSERT_EQ(legend->entries.size(), 3u);
  EXPECT_EQ(legend->entries[0].name, "Fast");
  EXPECT_EQ(legend->entries[1].name, "Model");
  EXPECT_EQ(legend->entries[2].name, "Ctl");
  EXPECT_EQ(legend->entries[2].colour, kGreen);
  EXPECT_GT(legend->box.top, kFrame.lower.y);
}

TEST(LegendReader, RefusesWhatIsNoLegend) {
  enum class Drawn { TickLabels, Title, MarkersAlone, UnreadName };
  const struct {
    const char* what;
    Drawn drawn;
  } cases[] = {
      {"a column of grey tick labels: no swatches", Drawn::TickLabels},
      {"a title above the plot", Drawn::Title},
      {"a scatter's markers with nothing beside them", Drawn::MarkersAlone},
      {"a name the engine reads as nothing", Drawn::UnreadName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed_chart();
    switch (c.drawn) {
      case Drawn::TickLabels:
        for (int y = 40; y < 260; y += 40) name_at(canvas, 12, y, 3, kGrey);
        break;
      case Drawn::Title:
        name_at(canvas, 150, 10, 5);
        break;
      case Drawn::MarkersAlone:
        for (int x = 60; x < 360; x += 30) block(canvas, x, 230 - x / 4, 6, 6, kRed);
        break;
      case Drawn::UnreadName:
        column_legend(canvas, {{5, kRed}, {6, kBlue}}, false, false);
        break;
    }
    TableOcr ocr(kNames);
    EXPECT_FALSE(read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr).has_value());
  }
}

// Two series drawn in one colour (solid and dashed, or two marker shapes) are two entries of
// that colour: the legend keeps both, and the series' reader tells they are one colour.
TEST(LegendReader, KeepsTwoEntriesOfOneColour) {
  MemoryCanvas canvas = framed_chart();
  column_legend(canvas, {{5, kRed}, {3, kRed}}, false, false);
  TableOcr ocr(kNames);
  const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
  ASSERT_TRUE(legend.has_value());
  ASSERT_EQ(legend->entries.size(), 2u);
  EXPECT_EQ(legend->entries[0].name, "Model");
  EXPECT_EQ(legend->entries[1].name, "Ctl");
  EXPECT_EQ(legend->entries[1].colour, kRed);
}

// A black-and-white figure's legend: a solid and a dashed black sample, each with its name.
TEST(LegendReader, ReadsBlackSamplesSolidAndDashed) {
  MemoryCanvas canvas = framed_chart();
  block(canvas, 276, 45, 20, 2, kBlack);
  name_at(canvas, 302, 45, 5);
  for (int x = 276; x < 296; x += 7) block(canvas, x, 65, 4, 2, kBlack);
  name_at(canvas, 302, 65, 3);
  TableOcr ocr(kNames);
  const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
  ASSERT_TRUE(legend.has_value());
  ASSERT_EQ(legend->entries.size(), 2u);
  EXPECT_EQ(legend->entries[0].name, "Model");
  EXPECT_EQ(legend->entries[1].name, "Ctl");
  for (const LegendEntry& entry : legend->entries) EXPECT_EQ(entry.colour, kBlack);
}

// A dotted black sample with a marker on it, dots on either side: the dots past the marker
// are the same sample, not ink between the sample and its name.
TEST(LegendReader, ReadsABlackDottedSampleThroughItsMarker) {
  MemoryCanvas canvas = framed_chart();
  block(canvas, 276, 45, 20, 1, kBlack);
  block(canvas, 283, 42, 7, 7, kBlack);
  name_at(canvas, 302, 45, 5);
  for (const int x : {276, 280, 293}) block(canvas, x, 65, 2, 2, kBlack);
  block(canvas, 284, 62, 7, 7, kBlack);
  name_at(canvas, 302, 65, 3);
  TableOcr ocr(kNames);
  const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
  ASSERT_TRUE(legend.has_value());
  ASSERT_EQ(legend->entries.size(), 2u);
  EXPECT_EQ(legend->entries[0].name, "Model");
  EXPECT_EQ(legend->entries[1].name, "Ctl");
  EXPECT_EQ(legend->entries[1].swatch.left, 276);
  EXPECT_EQ(legend->entries[1].swatch.right, 294);
}

// Black samples as close to a dark frame as a glyph to the next of its word: the frame runs on
// past the names, as no glyph does, so the samples still stand apart from the text.
TEST(LegendReader, ReadsBlackSamplesCloseToADarkFrame) {
  const struct {
    const char* what;
    bool names_first;
  } cases[] = {
      {"names after the samples, the frame's left side before them", false},
      {"names before the samples, the frame's right side after them", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed_chart();
    const int swatch_left = c.names_first ? 340 : 276;
    block(canvas, c.names_first ? swatch_left + 22 : swatch_left - 3, 30, 1, 50, kBlack);
    block(canvas, swatch_left, 45, 20, 1, kBlack);
    for (int x = swatch_left; x < swatch_left + 20; x += 7) block(canvas, x, 65, 4, 2, kBlack);
    for (const auto& [middle, glyphs] : {std::pair{45, 5}, std::pair{65, 3}}) {
      name_at(canvas, c.names_first ? 334 - (7 * glyphs - 2) : 302, middle, glyphs);
    }
    TableOcr ocr(kNames);
    const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
    ASSERT_TRUE(legend.has_value());
    ASSERT_EQ(legend->entries.size(), 2u);
    EXPECT_EQ(legend->entries[0].name, "Model");
    EXPECT_EQ(legend->entries[1].name, "Ctl");
    for (const LegendEntry& entry : legend->entries) EXPECT_EQ(entry.colour, kBlack);
  }
}

// A dark frame drawn a few pixels from thin samples (R's boxed legend) is one tall shape on
// the samples' other side: it is no name, nor does its height keep the entries, closer than
// it is tall, from being one column.
TEST(LegendReader, ReadsEveryEntryBesideADarkFrameCloseToTheSamples) {
  const struct {
    const char* what;
    bool names_first;
  } cases[] = {
      {"names after the samples, the frame's left side before them", false},
      {"names before the samples, the frame's right side after them", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed_chart();
    const int frame_side = c.names_first ? 374 : 46;
    block(canvas, frame_side, 28, 1, 46, kBlack);
    const int swatch_left = c.names_first ? 350 : 50;
    int middle = 37;
    for (const Entry& e : {Entry{5, kRed}, Entry{4, kBlue}, Entry{3, kGreen}}) {
      block(canvas, swatch_left, middle, 20, 1, e.colour);
      name_at(canvas, c.names_first ? 344 - (7 * e.glyphs - 2) : 78, middle, e.glyphs);
      middle += 14;
    }
    TableOcr ocr(kNames);
    const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
    ASSERT_TRUE(legend.has_value());
    ASSERT_EQ(legend->entries.size(), 3u);
    EXPECT_EQ(legend->entries[0].name, "Model");
    EXPECT_EQ(legend->entries[1].name, "Fast");
    EXPECT_EQ(legend->entries[2].name, "Ctl");
    EXPECT_EQ(legend->entries[2].colour, kGreen);
  }
}

// A dark frame all round, close to the samples, is one shape on the names' side (its top, its
// far side and its bottom) that crosses every name's middle row. A short name whose letters
// touch is one glyph beside it: the text's height is still the name's, not the frame's.
TEST(LegendReader, ReadsAOneGlyphNameBesideADarkFrameAllRound) {
  MemoryCanvas canvas = framed_chart();
  const PixelBox frame{46, 30, 130, 78};
  block(canvas, frame.left, frame.top, frame.right - frame.left + 1, 1, kBlack);
  block(canvas, frame.left, frame.bottom, frame.right - frame.left + 1, 1, kBlack);
  block(canvas, frame.left, frame.top, 1, frame.bottom - frame.top + 1, kBlack);
  block(canvas, frame.right, frame.top, 1, frame.bottom - frame.top + 1, kBlack);
  block(canvas, 50, 40, 20, 1, kRed);
  name_at(canvas, 78, 40, 5);
  block(canvas, 50, 54, 20, 1, kBlue);
  name_at(canvas, 78, 54, 4);
  block(canvas, 50, 68, 20, 1, kGreen);
  block(canvas, 78, 64, 20, 9, kBlack);
  TableOcr ocr({{1, "East"}, {4, "Fast"}, {5, "Model"}});
  const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
  ASSERT_TRUE(legend.has_value());
  ASSERT_EQ(legend->entries.size(), 3u);
  EXPECT_EQ(legend->entries[2].name, "East");
  EXPECT_EQ(legend->entries[2].colour, kGreen);
  EXPECT_EQ(legend->box.top, frame.top);
  EXPECT_EQ(legend->box.bottom, frame.bottom);
}

// Names before the samples, their first glyphs aligned (lattice's legends): a short name
// starts farther from its sample than a name's first glyph may, and is taken only where it
// lines up with a nearer one.
TEST(LegendReader, ReadsShortNamesAlignedBeforeTheSamples) {
  const struct {
    const char* what;
    int short_left;
    std::size_t entries;
  } cases[] = {
      {"the short names start where the longest does", 200, 3},
      {"the shortest starts elsewhere, as far off", 190, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed_chart();
    int middle = 37;
    for (const Entry& e : {Entry{5, kRed}, Entry{4, kBlue}, Entry{3, kGreen}}) {
      block(canvas, 250, middle, 20, 2, e.colour);
      name_at(canvas, e.glyphs == 3 ? c.short_left : 200, middle, e.glyphs);
      middle += 14;
    }
    TableOcr ocr(kNames);
    const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
    ASSERT_TRUE(legend.has_value());
    ASSERT_EQ(legend->entries.size(), c.entries);
    EXPECT_EQ(legend->entries[0].name, "Model");
    EXPECT_EQ(legend->entries[1].name, "Fast");
    if (c.entries == 3) {
      EXPECT_EQ(legend->entries[2].colour, kGreen);
    }
  }
}

// The second entry's name, whatever is drawn beside it: the glyphs are 9 pixels tall, so a
// space of 7 is a word's, wider than three fifths of them.
TEST(LegendReader, ReadsTheWholeNameAndOnlyIt) {
  enum class Beside { SecondWord, FrameSide, TickMark, SampleEnd, FrameEdge };
  const struct {
    const char* what;
    Beside beside;
    const char* name;  // of five glyphs, as the engine reads it
  } cases[] = {
      {"a second word a space after the first", Beside::SecondWord, "Mod el"},
      {"a dark frame's side a few pixels after the name", Beside::FrameSide, "Model"},
      {"a tick mark below the line a space after the name", Beside::TickMark, "Model"},
      {"a grey end of the sample line between the swatch and the name", Beside::SampleEnd, "Model"},
      {"a frame's edge below the middle row, a space after the name", Beside::FrameEdge, "Model"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed_chart();
    column_legend(canvas, {{4, kRed}}, false, false);
    block(canvas, 276, 65, 20, 2, kBlue);
    switch (c.beside) {
      case Beside::SecondWord:
        name_at(canvas, name_at(canvas, 302, 65, 3) + 8, 65, 2);
        break;
      case Beside::FrameSide:
        block(canvas, name_at(canvas, 302, 65, 5) + 4, 50, 1, 30, kBlack);
        break;
      case Beside::TickMark:
        block(canvas, name_at(canvas, 302, 65, 5) + 8, 70, 6, 2, kBlack);
        break;
      case Beside::SampleEnd:
        block(canvas, 296, 65, 5, 2, kGrey);
        name_at(canvas, 302, 65, 5);
        break;
      case Beside::FrameEdge:
        block(canvas, name_at(canvas, 302, 65, 5) + 5, 68, 20, 1, kBlack);
        break;
    }
    // The edge, when it joins the line, reads as nothing.
    TableOcr ocr({{4, "Fast"}, {5, c.name}, {6, c.name}});
    const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
    ASSERT_TRUE(legend.has_value());
    ASSERT_EQ(legend->entries.size(), 2u);
    EXPECT_EQ(legend->entries[1].name, c.name);
    EXPECT_EQ(legend->entries[1].colour, kBlue);
  }
}

// A name the engine may have read wrong, or one that something drawn over it may have cut
// short, names no series: its entry is left out, the others and the legend's box stay.
TEST(LegendReader, LeavesOutADoubtfulName) {
  enum class Doubt { Unsure, MarkerOnTheName, CurveAfterTheName, WordsRunTogether, Bar };
  const struct {
    const char* what;
    Doubt doubt;
    const char* reading;  // of the second name's four glyphs
  } cases[] = {
      {"the engine is unsure of it", Doubt::Unsure, "Fast"},
      {"a marker lies on its last glyph", Doubt::MarkerOnTheName, "Fast"},
      {"a curve passes a pixel after it", Doubt::CurveAfterTheName, "Fast"},
      {"two words a space apart read as one", Doubt::WordsRunTogether, "Fast"},
      {"a bar read for a plain upright glyph", Doubt::Bar, "Fas|"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryCanvas canvas = framed_chart();
    const PixelBox frame = column_legend(canvas, {{5, kRed}, {4, kBlue}}, false, false);
    // The second name runs from x 302 to 326, its glyphs from row 61 to 69.
    if (c.doubt == Doubt::MarkerOnTheName) block(canvas, 322, 63, 7, 7, kGreen);
    if (c.doubt == Doubt::CurveAfterTheName) {
      for (int y = 55; y < 76; ++y) block(canvas, 328 + (y - 55) / 4, y, 2, 1, kGreen);
    }
    if (c.doubt == Doubt::WordsRunTogether) {
      block(canvas, 302, 61, 25, 9, kWhite);
      name_at(canvas, name_at(canvas, 302, 65, 2) + 8, 65, 2);
    }
    TableOcr ocr({{3, "Ctl"}, {4, c.reading}, {5, "Model"}},
                 c.doubt == Doubt::Unsure ? std::set<int>{4} : std::set<int>{});
    const auto legend = read_legend(canvas, kWidth + 1, kHeight + 1, kFrame, kWhite, ocr);
    ASSERT_TRUE(legend.has_value());
    ASSERT_EQ(legend->entries.size(), 1u);
    EXPECT_EQ(legend->entries[0].name, "Model");
    EXPECT_EQ(legend->box.bottom, frame.bottom);
  }
}

}  // namespace
}  // namespace trazel
