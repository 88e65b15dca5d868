#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/legend/legend_reader.h"
#include "figure/series/line_style.h"
#include "figure/series/marker_points.h"
#include "figure/series/stroke_colour.h"
#include "platform/bitmap.h"
#include "tools/trazel-trace/series_job.h"

namespace trazel {

// Which of a colour's styled lines a series is.
struct SeriesStyle {
  std::shared_ptr<const StyledLines> lines;
  std::size_t line = 0;
};

// Each series that several of the legend's entries (`entries`, per series) name, split into one
// per entry where its strokes are lines of different styles and each entry's sample shows one
// of them; the others stay one series with their note. Gives each series' style, nothing for a
// series left whole. `shown` leaves the legend out, `canvas` shows it; `frame` holds the lines.
std::vector<std::optional<SeriesStyle>> split_by_style(
    std::vector<SeriesTrace>& series, const std::vector<std::vector<LegendEntry>>& entries,
    PictureCanvas& shown, PictureCanvas& canvas, const PlotFrame& frame, Color background,
    double tolerance);

// The series' symbols as read_markers reads them with its line alone, shown as its symbols;
// `lossy` as Bitmap::lossy tells of the picture shown.
std::optional<MarkerReading> styled_markers(PictureCanvas& shown, bool lossy,
                                            const SeriesStyle& style, const PlotFrame& frame,
                                            const StrokeColour& colour);

// The picture with the series' line alone, its gaps bridged, as StyledLineCanvas shows it.
Bitmap styled_picture(const Bitmap& picture, const SeriesStyle& style, Color colour,
                      Color background, double tolerance);

}  // namespace trazel
