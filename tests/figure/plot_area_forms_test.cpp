// The data area found in each form charts draw it in: a box, axis lines of any grey, a
// bottom line with gridlines, a filled panel, dashed gridlines alone, axes set off from a
// box, legends and borders around it, light lines on a dark page.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "engine/memory_canvas.h"
#include "figure/plot_area/frame_finder.h"

namespace trazel {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 240;
// The data area every picture below draws.
constexpr PlotFrame kArea{{40, 20}, {280, 200}};

constexpr Color kMidGrey = make_color(0x80, 0x80, 0x80);
constexpr Color kLightGrey = make_color(0xDD, 0xDD, 0xDD);
constexpr Color kPanelGrey = make_color(0xEB, 0xEB, 0xEB);
constexpr Color kCurve = make_color(0xC0, 0x39, 0x2B);

// A row from `from` to `to` drawn with dashes of `on` pixels and gaps of `off`.
void row(MemoryCanvas& c, int y, int from, int to, Color colour, int on = 1, int off = 0) {
  for (int x = from; x <= to; ++x) {
    if ((x - from) % (on + off) < on) c.set_pixel(x, y, colour);
  }
}
void column(MemoryCanvas& c, int x, int from, int to, Color colour, int on = 1, int off = 0) {
  for (int y = from; y <= to; ++y) {
    if ((y - from) % (on + off) < on) c.set_pixel(x, y, colour);
  }
}
void fill(MemoryCanvas& c, int left, int top, int right, int bottom, Color colour) {
  for (int y = top; y <= bottom; ++y) row(c, y, left, right, colour);
}
void box(MemoryCanvas& c, int left, int top, int right, int bottom, Color colour) {
  row(c, top, left, right, colour);
  row(c, bottom, left, right, colour);
  column(c, left, top, bottom, colour);
  column(c, right, top, bottom, colour);
}

// Tick marks outside the area's bottom and left edges, with a mark for a label beyond each.
void ticks(MemoryCanvas& c, Color colour, int offset = 0) {
  for (int x = 40; x <= 280; x += 40) {
    column(c, x, 201 + offset, 205 + offset, colour);
    fill(c, x - 4, 210 + offset, x + 4, 218 + offset, kBlack);
  }
  for (int y = 20; y <= 200; y += 30) {
    row(c, y, 35 - offset, 39 - offset, colour);
    fill(c, 20 - offset, y - 4, 30 - offset, y + 4, kBlack);
  }
}

// A curve across the area, from its left edge to its right.
void curve(MemoryCanvas& c) {
  for (int x = 41; x < 280; ++x) c.set_pixel(x, 110 + (x % 40 < 20 ? x % 40 : 40 - x % 40), kCurve);
}

struct Form {
  const char* what;
  void (*draw)(MemoryCanvas&);
  std::optional<PlotFrame> area;
};

const Form kForms[] = {
    {"a black box with ticks",
     [](MemoryCanvas& c) {
       box(c, 40, 20, 280, 200, kBlack);
       ticks(c, kBlack);
     },
     kArea},
    {"two axis lines of mid grey",
     [](MemoryCanvas& c) {
       row(c, 200, 40, 280, kMidGrey);
       column(c, 40, 20, 200, kMidGrey);
       ticks(c, kMidGrey);
     },
     kArea},
    {"a bottom line with light gridlines",
     [](MemoryCanvas& c) {
       for (int y = 20; y < 200; y += 30) row(c, y, 40, 280, kLightGrey);
       row(c, 200, 40, 280, kMidGrey);
       ticks(c, kMidGrey);
     },
     kArea},
    {"a grey panel with white gridlines",
     [](MemoryCanvas& c) {
       fill(c, 40, 20, 280, 200, kPanelGrey);
       for (int y = 50; y < 200; y += 30) row(c, y, 40, 280, kWhite);
       for (int x = 80; x < 280; x += 40) column(c, x, 20, 200, kWhite);
       ticks(c, kMidGrey);
     },
     kArea},
    // ggplot2's grey theme: a gridline a few pixels inside an edge leaves a thin band of the
    // panel beyond it, which is no line drawn along the edge.
    {"a grey panel with white gridlines close inside its bottom and right",
     [](MemoryCanvas& c) {
       fill(c, 40, 20, 280, 200, kPanelGrey);
       for (int y = 47; y < 200; y += 30) row(c, y, 40, 280, kWhite);
       for (int x = 77; x < 280; x += 40) column(c, x, 20, 200, kWhite);
       ticks(c, kMidGrey, 1);
     },
     kArea},
    {"a grey panel with white gridlines close inside its top and left",
     [](MemoryCanvas& c) {
       fill(c, 40, 20, 280, 200, kPanelGrey);
       for (int y = 23; y < 200; y += 30) row(c, y, 40, 280, kWhite);
       for (int x = 43; x < 280; x += 40) column(c, x, 20, 200, kWhite);
       ticks(c, kMidGrey);
     },
     kArea},
    {"dashed gridlines only, none on the edges",
     [](MemoryCanvas& c) {
       // Each ends with a whole dash on the area's far edge.
       for (int y = 35; y < 200; y += 30) {
         row(c, y, 40, 280, kLightGrey, 6, 2);
         row(c, y, 275, 280, kLightGrey);
       }
       for (int x = 60; x < 280; x += 40) {
         column(c, x, 20, 200, kLightGrey, 6, 2);
         column(c, x, 195, 200, kLightGrey);
       }
     },
     kArea},
    {"a box with the axes set off below and left of it",
     [](MemoryCanvas& c) {
       box(c, 40, 20, 280, 200, kBlack);
       row(c, 208, 50, 270, kBlack);
       column(c, 32, 30, 190, kBlack);
     },
     kArea},
    // R's bty="n": the axis lines at the area's bottom and left run only from the first
    // tick to the last; the sides without a line reach out over the empty page, up to the
    // title above and the picture's edge on the right.
    {"axis lines between the first and last ticks only, a title above",
     [](MemoryCanvas& c) {
       row(c, 200, 60, 260, kBlack);
       column(c, 40, 35, 185, kBlack);
       fill(c, 120, 4, 200, 10, kBlack);
     },
     PlotFrame{{40, 11}, {kWidth - 1, 200}}},
    {"a box, a legend box outside it and a figure border",
     [](MemoryCanvas& c) {
       box(c, 0, 0, kWidth - 1, kHeight - 1, kBlack);
       box(c, 40, 20, 280, 200, kBlack);
       box(c, 290, 60, 350, 120, kBlack);
       ticks(c, kBlack);
     },
     kArea},
    {"axis lines with a legend box inside",
     [](MemoryCanvas& c) {
       row(c, 200, 40, 280, kBlack);
       column(c, 40, 20, 200, kBlack);
       box(c, 200, 30, 270, 80, kMidGrey);
       ticks(c, kBlack);
     },
     kArea},
    {"a light box on a dark page",
     [](MemoryCanvas& c) {
       fill(c, 0, 0, kWidth - 1, kHeight - 1, kBlack);
       box(c, 40, 20, 280, 200, kWhite);
       ticks(c, kWhite);
     },
     kArea},
};

TEST(PlotAreaForms, FindsTheDataAreaInEachForm) {
  for (const Form& form : kForms) {
    SCOPED_TRACE(form.what);
    MemoryCanvas canvas(kWidth, kHeight);
    form.draw(canvas);
    curve(canvas);
    EXPECT_EQ(find_plot_frame(canvas, kWidth, kHeight), form.area);
  }
}

TEST(PlotAreaForms, FindsNothingWithoutAPlotArea) {
  const Form nothing[] = {
      {"a blank picture", [](MemoryCanvas&) {}, std::nullopt},
      {"a photo-like picture of noise",
       [](MemoryCanvas& c) {
         std::mt19937 random(7);
         std::uniform_int_distribution<int> level(0, 255);
         for (int y = 0; y < kHeight; ++y) {
           for (int x = 0; x < kWidth; ++x) {
             const int grey = level(random);
             c.set_pixel(x, y, make_color(grey, grey, grey));
           }
         }
         box(c, 40, 20, 280, 200, kBlack);
       },
       std::nullopt},
      {"a bottom line alone",
       [](MemoryCanvas& c) {
         row(c, 200, 40, 280, kMidGrey);
         ticks(c, kMidGrey);
       },
       std::nullopt},
  };
  for (const Form& form : nothing) {
    SCOPED_TRACE(form.what);
    MemoryCanvas canvas(kWidth, kHeight);
    form.draw(canvas);
    EXPECT_EQ(find_plot_frame(canvas, kWidth, kHeight), std::nullopt);
  }
}

}  // namespace
}  // namespace trazel
