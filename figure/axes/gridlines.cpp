/*
 * Finds straight lines in the plot by measuring, column by column or row by row, how far pixels
 * stray from the background's luminance. Both functions count the differing pixels and sum their
 * differences: the count decides whether a position is a line, the sum where the line lies.
 * gridline_near refines one line to a fraction of a pixel inside a window, while lines_across
 * sweeps the whole frame and returns whole positions in rising order.
 */
#include "figure/axes/gridlines.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "figure/plot_area/background_colour.h"

namespace trazel {
namespace {

// A gridline's pixel differs from the background by more than the noise of a JPEG copy
// or a dithered fill, a few greys in the range of 255.
constexpr int kGridContrast = 8;

int luminance(Color colour) {
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

}  // namespace

std::optional<double> gridline_near(PictureCanvas& canvas, const PlotFrame& frame, bool columns,
                                    double around, double reach) {
  const int background = luminance(background_colour(canvas, frame));
  // The frame's own edges are left out at both ends, so their dark pixels don't count towards a
  // line.
  const int first_across = (columns ? frame.upper.y : frame.upper.x) + 1;
  const int last_across = (columns ? frame.lower.y : frame.lower.x) - 1;
  if (last_across < first_across) return std::nullopt;
  const int from = static_cast<int>(std::floor(around - reach));
  const int to = static_cast<int>(std::ceil(around + reach));
  // Per position along: how many pixels across differ, and by how much in all.
  std::vector<int> differing;
  std::vector<double> contrast;
  // One position more is measured on either side of the window, because the weighting below reads
  // the neighbours of a run that touches its ends; index() puts from - 1 at 0.
  for (int along = from - 1; along <= to + 1; ++along) {
    int count = 0;
    double total = 0;
    for (int across = first_across; across <= last_across; ++across) {
      const Color colour = columns ? canvas.pixel(along, across) : canvas.pixel(across, along);
      if (colour == kNoColor) continue;
      const int difference = std::abs(luminance(colour) - background);
      if (difference < kGridContrast) continue;
      ++count;
      total += difference;
    }
    differing.push_back(count);
    contrast.push_back(total);
  }
  const auto index = [from](int along) {
    const int i = along - from + 1;
    return static_cast<std::size_t>(i);
  };
  const auto on_line = [&](int along) {
    // Pixels without a colour add nothing to the count but still belong to the length: of 100
    // pixels, 51 must differ.
    return 2 * differing[index(along)] > last_across - first_across + 1;
  };
  std::optional<double> nearest;
  for (int along = from; along <= to; ++along) {
    if (!on_line(along) || (along > from && on_line(along - 1))) continue;
    int end = along;
    while (end < to && on_line(end + 1)) ++end;
    double weight = 0;
    double weighted = 0;
    // Sums of 0, 300 and 100 at columns 49, 50 and 51 put the middle at 50.25. The weight can't be
    // zero, as the run itself has differing pixels.
    for (int k = along - 1; k <= end + 1; ++k) {
      const double w = contrast[index(k)];
      weight += w;
      weighted += w * k;
    }
    const double middle = weighted / weight;
    // Rounding the window outwards and adding the sides can put a middle beyond the reach, so it
    // is tested again. Of two lines equally near, the first stays.
    if (std::abs(middle - around) <= reach &&
        (!nearest || std::abs(middle - around) < std::abs(*nearest - around))) {
      nearest = middle;
    }
  }
  return nearest;
}

std::vector<int> lines_across(PictureCanvas& canvas, const PlotFrame& frame, bool rows) {
  const int background = luminance(background_colour(canvas, frame));
  const int first_along = (rows ? frame.upper.x : frame.upper.y) + 1;
  const int last_along = (rows ? frame.lower.x : frame.lower.y) - 1;
  const int first = rows ? frame.upper.y : frame.upper.x;
  const int last = rows ? frame.lower.y : frame.lower.x;
  std::vector<int> lines;
  int best = 0;  // the contrast of the run's line so far, 0 outside a run
  for (int across = first; across <= last; ++across) {
    int count = 0;
    int total = 0;
    for (int along = first_along; along <= last_along; ++along) {
      const Color colour = rows ? canvas.pixel(along, across) : canvas.pixel(across, along);
      if (colour == kNoColor) continue;
      const int difference = std::abs(luminance(colour) - background);
      if (difference < kGridContrast) continue;
      ++count;
      total += difference;
    }
    if (2 * count <= last_along - first_along + 1) {
      best = 0;
      continue;
    }
    // Neighbouring positions that pass share one entry, moved to the strongest: sums of 900, 2400
    // and 1100 in rows 10 to 12 leave only row 11. On equal sums the earlier one stays.
    if (best == 0) {
      lines.push_back(across);
    } else if (total > best) {
      lines.back() = across;
    }
    best = std::max(best, total);
  }
  return lines;
}

}  // namespace trazel
