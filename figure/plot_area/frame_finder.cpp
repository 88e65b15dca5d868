#include "figure/plot_area/frame_finder.h"

#include <algorithm>
#include <cstdlib>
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
  return area_sides(lines, width, height);
}

}  // namespace trazel
