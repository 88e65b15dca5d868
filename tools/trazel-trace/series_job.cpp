#include "tools/trazel-trace/series_job.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/failure.h"
#include "engine/marker.h"
#include "engine/tolerance.h"
#include "figure/plot_area/background_colour.h"
#include "figure/series/marker_points.h"
#include "figure/series/series_colours.h"
#include "figure/series/stroke_colour.h"
#include "figure/series/stroke_view.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/colour_text.h"
#include "tools/trazel-trace/hidden_stretches.h"
#include "tools/trazel-trace/left_out_canvas.h"
#include "tools/trazel-trace/styled_series.h"

namespace trazel {
namespace {

// How far apart, in RGB, a legend's swatch and the series it names may lie: a swatch is drawn
// in the series' colour, which a lossy copy shifts by a few units.
constexpr double kSwatchDistance = 48;

double colour_distance(Color a, Color b) {
  const double red = red_of(a) - red_of(b);
  const double green = green_of(a) - green_of(b);
  const double blue = blue_of(a) - blue_of(b);
  return std::sqrt(red * red + green * green + blue * blue);
}

// How far, in RGB, a swatch lies from the blends of a series' colour with a fill, when it holds
// at least a quarter of the colour; nothing when it holds less.
std::optional<double> off_blends(Color series, Color fill, Color swatch) {
  const double along[] = {static_cast<double>(red_of(series) - red_of(fill)),
                          static_cast<double>(green_of(series) - green_of(fill)),
                          static_cast<double>(blue_of(series) - blue_of(fill))};
  const double from[] = {static_cast<double>(red_of(swatch) - red_of(fill)),
                         static_cast<double>(green_of(swatch) - green_of(fill)),
                         static_cast<double>(blue_of(swatch) - blue_of(fill))};
  double length = 0;
  double dot = 0;
  for (int c = 0; c < 3; ++c) {
    length += along[c] * along[c];
    dot += from[c] * along[c];
  }
  if (length == 0) return colour_distance(series, swatch);
  const double share = std::min(1.0, dot / length);
  if (share < StrokeColour::kLeastCurve) return std::nullopt;
  double off = 0;
  for (int c = 0; c < 3; ++c) off += std::pow(from[c] - share * along[c], 2);
  return std::sqrt(off);
}

// The series whose blends the swatch lies nearest, when near enough to show it. A thin
// anti-aliased sample line never shows its full colour, only blends of it with the plot's
// background or the legend's own fill, often white; and a pale blend of one colour may lie as
// deep along another's, so the nearness to the blends decides, not the share.
std::optional<std::size_t> series_of_swatch(const std::vector<SeriesColour>& colours, Color swatch,
                                            Color background) {
  std::optional<std::size_t> best;
  double nearest = kSwatchDistance;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    for (const Color fill : {background, kWhite}) {
      const std::optional<double> off = off_blends(colours[i].colour, fill, swatch);
      if (off && *off <= nearest) {
        nearest = *off;
        best = i;
      }
    }
  }
  return best;
}

// The frame less the two rows and columns inside each edge, where the frame's own line and its
// blends lie: a series of the frame's colour would be followed along it.
PlotFrame within_edges(const PlotFrame& frame) {
  constexpr int kEdgeLine = 2;
  return PlotFrame{PixelPoint{frame.upper.x + kEdgeLine, frame.upper.y + kEdgeLine},
                   PixelPoint{frame.lower.x - kEdgeLine, frame.lower.y - kEdgeLine}};
}

// The rows of the stroke through a point, in its column: its length, and whether something
// other than the background is drawn right beyond either end.
struct StrokeRun {
  int length = 0;
  bool against_ink = false;
};

StrokeRun stroke_run(PictureCanvas& canvas, const StrokeColour& colour, const SeriesPoint& point) {
  const int x = static_cast<int>(point.column);
  const int centre = static_cast<int>(std::lround(point.row));
  StrokeRun run;
  if (!colour.is_curve(canvas.pixel(x, centre))) return run;
  const auto reach = [&](int step) {
    int y = centre;
    while (colour.is_curve(canvas.pixel(x, y + step))) y += step;
    const Color beyond = canvas.pixel(x, y + step);
    run.against_ink = run.against_ink || (beyond != kNoColor && !colour.is_background(beyond));
    return y;
  };
  run.length = reach(1) - reach(-1) + 1;
  return run;
}

// The line's points less those where another series hides part of the stroke: there its
// visible rows are fewer than the line's usual and end against the other's ink, so their centre
// lies off the line. The stretch is then bridged as a covered one.
std::vector<SeriesPoint> without_partly_covered(PictureCanvas& canvas, const StrokeColour& colour,
                                                const std::vector<SeriesPoint>& points) {
  std::vector<StrokeRun> runs;
  runs.reserve(points.size());
  std::vector<int> lengths;
  lengths.reserve(points.size());
  for (const SeriesPoint& point : points) {
    runs.push_back(stroke_run(canvas, colour, point));
    lengths.push_back(runs.back().length);
  }
  if (lengths.empty()) return points;
  std::nth_element(lengths.begin(), lengths.begin() + static_cast<long>(lengths.size() / 2),
                   lengths.end());
  const int usual = lengths[lengths.size() / 2];
  std::vector<SeriesPoint> kept;
  kept.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    // An anti-aliased edge makes a stroke's rows vary by one.
    const bool hidden = runs[i].against_ink && runs[i].length < usual - 1;
    if (!hidden) kept.push_back(points[i]);
  }
  return kept;
}

// The line of one colour followed from the frame's left edge, and again after each gap where it
// stops, up to the frame's right edge. Each piece is traced on a copy of the picture, so that
// the markers of one never hide another's pixels; `canvas` shows the picture unmarked.
std::vector<SeriesPoint> trace_line(const Bitmap& picture, PictureCanvas& canvas,
                                    JobSettings settings, const JobFrame& job,
                                    const StrokeColour& colour, const Covers& covers) {
  settings.colour = colour.curve();
  settings.start.reset();
  settings.eyedropper.reset();
  settings.follow = Follow::Centre;
  std::vector<SeriesPoint> points;
  JobFrame piece = job;
  piece.frame = within_edges(job.frame);
  while (piece.frame.lower.x - piece.frame.upper.x >= 2) {
    Bitmap copy = picture;
    TraceResult traced;
    try {
      traced = run_trace_job(copy, settings, piece);
    } catch (const Failure& failure) {
      if (failure.code() != FailureCode::NoPixelOfColour) throw;
      break;
    }
    // The piece's own values count from its own left edge; the figure's from the frame's.
    for (const TracedPoint& point : traced.points) {
      points.push_back(SeriesPoint{static_cast<double>(point.column), point.row,
                                   job_values_at(job, settings, point.column, point.row)});
    }
    const int last = traced.points.empty() ? traced.start.x : traced.points.back().column;
    piece.frame.upper.x = last + 1;
  }
  const auto values_at = [&](double column, double row) {
    return job_values_at(job, settings, column, row);
  };
  const PlotFrame inside = within_edges(job.frame);
  return with_hidden_stretches(
      canvas, picture.lossy, colour, covers, inside,
      without_partly_covered(
          canvas, colour,
          without_crossing_blends(canvas, picture.lossy, colour, covers, inside, points)),
      values_at);
}

// Whether the colour's strokes are more than one line: a series' line has one stroke in each
// column it crosses, so where a quarter of those columns hold two apart (a gap of background
// between them), two series of one colour are drawn there.
bool several_lines(PictureCanvas& canvas, const PlotFrame& frame, const StrokeColour& colour) {
  constexpr int kLeastGap = 2;  // rows of background between two strokes, beyond a blend's
  int crossed = 0;
  int doubled = 0;
  for (int x = frame.upper.x + 1; x < frame.lower.x; ++x) {
    int strokes = 0;
    int gap = kLeastGap;
    for (int y = frame.upper.y + 1; y < frame.lower.y; ++y) {
      if (!colour.is_curve(canvas.pixel(x, y))) {
        ++gap;
        continue;
      }
      if (gap >= kLeastGap) ++strokes;
      gap = 0;
    }
    crossed += strokes > 0;
    doubled += strokes > 1;
  }
  return crossed > 0 && 4 * doubled >= crossed;
}

std::vector<SeriesPoint> marker_points(const MarkerReading& markers, const JobSettings& settings,
                                       const JobFrame& job) {
  std::vector<SeriesPoint> points;
  points.reserve(markers.centres.size());
  for (const MarkerCentre& centre : markers.centres) {
    points.push_back(
        SeriesPoint{centre.x, centre.y, job_values_at(job, settings, centre.x, centre.y)});
  }
  return points;
}

// The series' names from the legend's entries, in the legend's order, then the series it
// does not name; two entries of one colour are one series, which says so.
std::vector<SeriesTrace> named_series(const std::vector<SeriesColour>& colours,
                                      const std::optional<Legend>& legend, Color background) {
  std::vector<std::vector<std::string>> names(colours.size());
  std::vector<std::size_t> order;
  order.reserve(colours.size());
  if (legend) {
    for (const LegendEntry& entry : legend->entries) {
      const std::optional<std::size_t> series = series_of_swatch(colours, entry.colour, background);
      if (!series) continue;
      if (names[*series].empty()) order.push_back(*series);
      names[*series].push_back(entry.name);
    }
  }
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (names[i].empty()) order.push_back(i);
  }
  std::vector<SeriesTrace> series;
  series.reserve(order.size());
  for (const std::size_t i : order) {
    SeriesTrace trace;
    trace.colour = colours[i].colour;
    trace.named_from_legend = !names[i].empty();
    trace.name = trace.named_from_legend ? names[i].front() : colour_text(trace.colour);
    if (names[i].size() > 1) {
      trace.note = std::to_string(names[i].size()) + " series of the legend are drawn in " +
                   colour_text(trace.colour) + ", read as one:";
      for (const std::string& name : names[i]) trace.note += " \"" + name + "\"";
    }
    series.push_back(std::move(trace));
  }
  return series;
}

// Per series, the legend's entries drawn in its colour.
std::vector<std::vector<LegendEntry>> entries_of(const std::vector<SeriesTrace>& series,
                                                 const std::vector<SeriesColour>& colours,
                                                 const std::optional<Legend>& legend,
                                                 Color background) {
  std::vector<std::vector<LegendEntry>> entries(series.size());
  if (!legend) return entries;
  for (const LegendEntry& entry : legend->entries) {
    const std::optional<std::size_t> colour = series_of_swatch(colours, entry.colour, background);
    if (!colour) continue;
    for (std::size_t i = 0; i < series.size(); ++i) {
      if (series[i].colour == colours[*colour].colour) entries[i].push_back(entry);
    }
  }
  return entries;
}

// Each series' points in its own colour, and the legend's box in blue.
void mark_series(Bitmap& picture, const SeriesResult& result) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  for (const SeriesTrace& series : result.series) {
    canvas.set_fill_color(series.colour);
    for (const SeriesPoint& point : series.points) {
      draw_marker(canvas, PixelPoint{static_cast<int>(std::lround(point.column)),
                                     static_cast<int>(std::lround(point.row))});
    }
  }
  if (!result.legend) return;
  const PixelBox& box = *result.legend;
  const std::uint32_t blue = rgb32(0x1E, 0x64, 0xFF);
  const auto put = [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < picture.width && y < picture.height) picture.at(x, y) = blue;
  };
  for (int x = box.left; x <= box.right; ++x) {
    put(x, box.top);
    put(x, box.bottom);
  }
  for (int y = box.top; y <= box.bottom; ++y) {
    put(box.left, y);
    put(box.right, y);
  }
}

}  // namespace

SeriesResult run_series_job(Bitmap& picture, const JobSettings& settings, PointsKind points,
                            const LegendReader& read_legend) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  const double tolerance = read_tolerance(settings.tolerance, settings.separator);
  SeriesResult result;
  result.frame = read_job_frame(canvas, picture, settings);
  const PlotFrame& frame = result.frame.frame;
  const Color background = background_colour(canvas, frame);
  result.background = background;
  const std::optional<Legend> legend =
      read_legend(canvas, picture.width, picture.height, frame, background);
  JobSettings series_settings = settings;
  if (legend) {
    result.legend = legend->box;
    // The box's own frame line, and its blends, may lie just beyond the box found.
    constexpr int kFrameLine = 2;
    const PixelBox& box = legend->box;
    series_settings.left_out.push_back(PixelBox{box.left - kFrameLine, box.top - kFrameLine,
                                                box.right + kFrameLine, box.bottom + kFrameLine});
  }
  const std::vector<SeriesColour> colours =
      series_colours(canvas, frame, background, series_settings.left_out);
  if (colours.empty()) throw Failure(FailureCode::NoSeriesFound);
  result.series = named_series(colours, legend, background);

  LeftOutCanvas shown(canvas, frame, {}, series_settings.left_out, background);
  const std::vector<std::optional<SeriesStyle>> styles =
      split_by_style(result.series, entries_of(result.series, colours, legend, background), shown,
                     canvas, frame, background, tolerance);
  std::vector<StrokeColour> strokes;
  strokes.reserve(result.series.size());
  for (const SeriesTrace& series : result.series) {
    strokes.emplace_back(series.colour, background, tolerance);
  }
  for (std::size_t i = 0; i < result.series.size(); ++i) {
    SeriesTrace& series = result.series[i];
    const StrokeColour& stroke = strokes[i];
    std::optional<MarkerReading> markers;
    if (points != PointsKind::Line) {
      // What a lossy copy kept of the symbols.
      StrokeViewCanvas viewed(shown, stroke, picture.lossy);
      markers = styles[i] ? styled_markers(shown, picture.lossy, *styles[i], frame, stroke)
                          : read_markers(viewed, frame, stroke);
    }
    if (markers) {
      series.kind = SeriesKind::Markers;
      series.points = marker_points(*markers, settings, result.frame);
    } else {
      // Another series of this colour, told apart by its style, covers nothing of this one: its
      // ink is this colour's, and this one is traced on the picture of its own line alone.
      Covers covers{{}, series_settings.left_out};
      for (const StrokeColour& other : strokes) {
        if (other.curve() != stroke.curve()) covers.others.push_back(other);
      }
      // A series of one style among others of its colour is traced on the picture of its line
      // alone, its gaps bridged.
      Bitmap styled =
          styles[i] ? styled_picture(picture, *styles[i], series.colour, background, tolerance)
                    : Bitmap{};
      Bitmap& drawn = styles[i] ? styled : picture;
      BitmapCanvas drawn_canvas(drawn.pixels.data(), drawn.width, drawn.height, drawn.width);
      series.points =
          trace_line(drawn, drawn_canvas, series_settings, result.frame, stroke, covers);
      // A line of one style is alone on its picture, where hollow symbols make two strokes.
      if (series.note.empty() && !styles[i] && several_lines(shown, within_edges(frame), stroke)) {
        series.note =
            "more than one line is drawn in " + colour_text(series.colour) + "; read as one series";
      }
      if (points == PointsKind::Markers) {
        series.note = "no repeated symbols of one size found; the line is read";
      }
    }
  }
  // A line of one point is a speck the trace found, not a series.
  std::erase_if(result.series, [](const SeriesTrace& series) {
    return series.kind == SeriesKind::Line && series.points.size() < 2;
  });
  if (result.series.empty()) throw Failure(FailureCode::NoSeriesFound);
  mark_series(picture, result);
  return result;
}

}  // namespace trazel
