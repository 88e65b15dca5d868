#include "figure/plot_area/frame_finder.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include "figure/plot_area/area_sides.h"
#include "figure/plot_area/page_colour.h"

namespace trazel {
namespace {

constexpr int kShortestLine = 20;
// How much a line's grey must differ from the background, in levels of luminance: JPEG's
// noise on a flat background stays below it, the faintest gridlines drawn (grey 95 % on
// white, 13 levels) and filled panels (grey 92 %, 20 levels) lie above it.
constexpr int kFaintest = 10;
// Channels further apart than this make a colour, not a grey: a curve, not a frame line.
constexpr int kColourful = 40;
constexpr int kInk = 128;

int luminance(Color colour) {
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

bool colourful(Color colour) {
  const int most = std::max({red_of(colour), green_of(colour), blue_of(colour)});
  const int least = std::min({red_of(colour), green_of(colour), blue_of(colour)});
  return most - least > kColourful;
}

int line_contrast(Color pixel, int background) {
  if (pixel == kNoColor) return 0;
  if (colourful(pixel)) return kCrossingColour;
  const int contrast = std::abs(luminance(pixel) - background);
  return contrast >= kFaintest ? contrast : 0;
}

// A chart is flat colour nearly everywhere: most pixels look like their right neighbour.
// A photo or noise is not, and its lines are no frame.
bool is_drawing(PictureCanvas& canvas, int width, int height) {
  const int step = std::max(1, std::min(width, height) / 64);
  long alike = 0;
  long sampled = 0;
  for (int y = 0; y < height; y += step) {
    for (int x = 0; x + 1 < width; x += step) {
      ++sampled;
      const int difference =
          std::abs(luminance(canvas.pixel(x, y)) - luminance(canvas.pixel(x + 1, y)));
      if (difference < kFaintest) ++alike;
    }
  }
  return 2 * alike > sampled;
}

// A side that no line bounds reaches out over the empty page, up to the first row (or
// column) with dark ink on it, standing out by half the page's range at least: a title,
// a legend's text, labels. Curves, in colour with a light fringe, do not stop it, as the
// data they draw may lie beyond the ticks.
PlotFrame reach_out(const AreaBox& box, int width, int height,
                    const std::function<int(int, int)>& contrast) {
  PlotFrame frame = box.frame;
  const auto inked_row = [&](int y) {
    for (int x = frame.upper.x + 1; x < frame.lower.x; ++x) {
      if (contrast(x, y) >= kInk) return true;
    }
    return false;
  };
  const auto inked_column = [&](int x) {
    for (int y = frame.upper.y + 1; y < frame.lower.y; ++y) {
      if (contrast(x, y) >= kInk) return true;
    }
    return false;
  };
  if (box.open_top) {
    while (frame.upper.y > 0 && !inked_row(frame.upper.y - 1)) --frame.upper.y;
  }
  if (box.open_bottom) {
    while (frame.lower.y < height - 1 && !inked_row(frame.lower.y + 1)) ++frame.lower.y;
  }
  if (box.open_left) {
    while (frame.upper.x > 0 && !inked_column(frame.upper.x - 1)) --frame.upper.x;
  }
  if (box.open_right) {
    while (frame.lower.x < width - 1 && !inked_column(frame.lower.x + 1)) ++frame.lower.x;
  }
  return frame;
}

}  // namespace

int frame_darkness(Color colour) {
  if (colour == kNoColor) return 0;
  if (colourful(colour)) return kCrossingColour;
  const int most = std::max({red_of(colour), green_of(colour), blue_of(colour)});
  return most <= 145 ? 255 - most : 0;
}

std::optional<PlotFrame> find_plot_frame(PictureCanvas& canvas, int width, int height) {
  if (width < 3 || height < 3 || !is_drawing(canvas, width, height)) return std::nullopt;
  const int background = luminance(page_colour(canvas, width, height));
  const auto contrast = [&](int x, int y) { return line_contrast(canvas.pixel(x, y), background); };
  // Gridlines across a panel and a dashed line's gaps are a line's width, and lines are
  // drawn wider as a picture is larger: about a pixel for every 150.
  const int gap = std::max(kNormalGap, std::min(width, height) / 150);
  AreaLines lines;
  lines.rows = lines_across(height, width, std::max(kShortestLine, width / 3), gap,
                            [&](int y, int x) { return contrast(x, y); });
  lines.columns = lines_across(width, height, std::max(kShortestLine, height / 3), gap,
                               [&](int x, int y) { return contrast(x, y); });
  const std::optional<AreaBox> box = area_sides(lines, width, height);
  if (!box) return std::nullopt;
  return reach_out(*box, width, height, contrast);
}

}  // namespace trazel
