#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/mapping.h"
#include "figure/legend/legend_reader.h"
#include "figure/series/pixel_box.h"
#include "platform/bitmap.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel {

// Which points a series gives: its markers' centres, its line's columns, or markers where the
// series' pixels are repeated symbols and its line elsewhere.
enum class PointsKind { Auto, Markers, Line };

enum class SeriesKind { Line, Markers };

struct SeriesPoint {
  double column = 0;
  double row = 0;
  MappedPoint values;
  bool bridged = false;  // across a stretch where another series covers the line
};

struct SeriesTrace {
  std::string name;  // the legend's text, or the colour as #RRGGBB without an entry
  bool named_from_legend = false;
  Color colour = kBlack;
  SeriesKind kind = SeriesKind::Line;
  std::string note;  // empty, or what the reader could not tell apart
  std::vector<SeriesPoint> points;
};

struct SeriesResult {
  JobFrame frame;
  Color background = kWhite;  // the plot's, which every series' blends mix with
  std::optional<PixelBox> legend;
  std::vector<SeriesTrace> series;
};

// Reads the figure's legend, when it has one, given the picture's size, the frame and the plot's
// background.
using LegendReader = std::function<std::optional<Legend>(PictureCanvas&, int width, int height,
                                                         const PlotFrame&, Color background)>;

// Every series of the figure in the frame, each traced as the job traces one colour with the
// stroke's centre, or read as its markers' centres; named from the legend. Where a line stops
// under something else drawn over it, the covered columns are bridged straight. The picture is left
// as it was but for the marks: each series' points in its colour and the legend's box.
// Throws Failure as the job of one colour does, or NoSeriesFound.
SeriesResult run_series_job(Bitmap& picture, const JobSettings& settings, PointsKind points,
                            const LegendReader& read_legend);

}  // namespace trazel
