/*
 * Tells apart lines that share a colour but differ in style. split_by_style comes first: it
 * replaces the series list and returns a parallel list of styles. Each style then lets
 * styled_markers or styled_picture show its one line alone, through a view or as a copied picture.
 */
#include "tools/trazel-trace/styled_series.h"

#include <utility>

#include "figure/series/sample_style.h"
#include "figure/series/stroke_view.h"
#include "platform/bitmap_canvas.h"

namespace trazel {

// `entries` runs parallel to the incoming `series`, the result to the outgoing one. A series with
// one entry followed by a splittable one with two gives three series, and styles of nothing, a
// line, a line.
std::vector<std::optional<SeriesStyle>> split_by_style(
    std::vector<SeriesTrace>& series, const std::vector<std::vector<LegendEntry>>& entries,
    PictureCanvas& shown, PictureCanvas& canvas, const PlotFrame& frame, Color background,
    double tolerance) {
  std::vector<SeriesTrace> split;
  std::vector<std::optional<SeriesStyle>> styles;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const StrokeColour stroke(series[i].colour, background, tolerance);
    std::optional<StyledLines> lines;
    std::optional<std::vector<std::size_t>> chosen;
    if (entries[i].size() > 1) lines = split_by_style(shown, frame, stroke);
    if (lines) {
      std::vector<PixelBox> swatches;
      for (const LegendEntry& entry : entries[i]) swatches.push_back(entry.swatch);
      // Swatches go in entry order, so chosen[k] belongs to entry k. Samples are read from
      // `canvas`, because `shown` leaves the legend out.
      chosen = lines_of_samples(lines->styles, sample_styles(canvas, swatches, stroke));
    }
    if (!chosen) {
      split.push_back(std::move(series[i]));
      styles.emplace_back();
      continue;
    }
    // One StyledLines serves all the styles split from this colour and lives as long as any of
    // them. `chosen` holds indices, so it outlasts the move.
    const auto shared = std::make_shared<const StyledLines>(std::move(*lines));
    for (std::size_t k = 0; k < entries[i].size(); ++k) {
      // A copy, since each entry starts from the same series; its points are still those of the
      // undivided colour.
      SeriesTrace one = series[i];
      one.name = entries[i][k].name;
      one.note.clear();
      split.push_back(std::move(one));
      styles.push_back(SeriesStyle{shared, (*chosen)[k]});
    }
  }
  series = std::move(split);
  return styles;
}

// `style.lines` must be set, as it is dereferenced unchecked.
std::optional<MarkerReading> styled_markers(PictureCanvas& shown, bool lossy,
                                            const SeriesStyle& style, const PlotFrame& frame,
                                            const StrokeColour& colour) {
  StyledLineCanvas alone(shown, *style.lines, style.line, colour, LineView::Symbols);
  // What a lossy copy kept of the symbols.
  StrokeViewCanvas viewed(alone, colour, lossy);
  return read_markers(viewed, frame, colour);
}

Bitmap styled_picture(const Bitmap& picture, const SeriesStyle& style, Color colour,
                      Color background, double tolerance) {
  // The view reads each pixel only where it is written, before it is.
  Bitmap styled = picture;
  BitmapCanvas canvas(styled.pixels.data(), styled.width, styled.height, styled.width);
  const StrokeColour stroke(colour, background, tolerance);
  StyledLineCanvas view(canvas, *style.lines, style.line, stroke, LineView::Bridged);
  const PlotFrame& frame = style.lines->frame;
  // The frame's own edges and all outside them keep the picture's pixels: edges at 10 and 13 visit
  // 11 and 12.
  for (int y = frame.upper.y + 1; y < frame.lower.y; ++y) {
    for (int x = frame.upper.x + 1; x < frame.lower.x; ++x) {
      styled.at(x, y) = rgb32_from_color(view.pixel(x, y));
    }
  }
  return styled;
}

}  // namespace trazel
