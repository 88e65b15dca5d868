#include "tools/trazel-trace/hidden_stretches.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "figure/series/stroke_view.h"
#include "figure/series/ycc.h"

namespace trazel {
namespace {

bool in_a_box(const std::vector<PixelBox>& boxes, int x, int y) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& box) {
    return x >= box.left && x <= box.right && y >= box.top && y <= box.bottom;
  });
}

// Whether something hides every column between two points of a line, along the straight way
// between them (a row either side): another series' ink, or a box the trace leaves out. A line
// that stops because its data does leaves the background there.
bool covered_between(PictureCanvas& canvas, const StrokeColour& colour, const Covers& covers,
                     const SeriesPoint& from, const SeriesPoint& to) {
  for (double column = from.column + 1; column < to.column; ++column) {
    const double row =
        from.row + (to.row - from.row) * (column - from.column) / (to.column - from.column);
    const int x = static_cast<int>(column);
    const int centre = static_cast<int>(std::lround(row));
    bool hidden = false;
    for (int y = centre - 1; y <= centre + 1 && !hidden; ++y) {
      hidden = in_a_box(covers.boxes, x, y) || !colour.is_background(canvas.pixel(x, y));
    }
    if (!hidden) return false;
  }
  return true;
}

// The column step the trace takes most often between two points.
double usual_step(const std::vector<SeriesPoint>& points) {
  std::map<double, int> steps;
  for (std::size_t i = 1; i < points.size(); ++i) ++steps[points[i].column - points[i - 1].column];
  double usual = 1;
  int most = 0;
  for (const auto& [step, count] : steps) {
    if (count > most) {
      usual = step;
      most = count;
    }
  }
  return usual;
}

SeriesPoint filled(double column, double row, const ValuesAt& values_at) {
  const double tenths = std::round(row * 10) / 10;
  return SeriesPoint{column, tenths, values_at(column, tenths), true};
}

// The covered stretches between two pieces, a point every usual step on the straight way: the
// check above has found ink or a box along all of it, so the way lies within what hides it.
std::vector<SeriesPoint> bridged(PictureCanvas& canvas, const StrokeColour& colour,
                                 const Covers& covers, const std::vector<SeriesPoint>& points,
                                 double step, const ValuesAt& values_at) {
  std::vector<SeriesPoint> result;
  result.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0 && points[i].column - points[i - 1].column > step &&
        covered_between(canvas, colour, covers, points[i - 1], points[i])) {
      const SeriesPoint& from = points[i - 1];
      const SeriesPoint& to = points[i];
      for (double column = from.column + step; column < to.column; column += step) {
        result.push_back(filled(
            column,
            from.row + (to.row - from.row) * (column - from.column) / (to.column - from.column),
            values_at));
      }
    }
    result.push_back(points[i]);
  }
  return result;
}

// The rows of one colour's stroke in a column.
struct Run {
  int top = 0;
  int bottom = 0;
  int length() const { return bottom - top + 1; }
  double centre() const { return (top + bottom) / 2.0; }
};

// The run of the colour's pixels in column x that meets rows [top, bottom], within the frame,
// a lossy copy's blends seen as the trace sees them.
std::optional<Run> run_meeting(PictureCanvas& canvas, bool lossy, const StrokeColour& colour,
                               const PlotFrame& frame, int x, int top, int bottom) {
  StrokeViewCanvas seen(canvas, colour, lossy);
  const auto ink = [&](int y) { return colour.is_curve(seen.pixel(x, y)); };
  top = std::max(top, frame.upper.y);
  bottom = std::min(bottom, frame.lower.y);
  for (int y = top; y <= bottom; ++y) {
    if (!ink(y)) continue;
    Run run{y, y};
    while (run.top > frame.upper.y && ink(run.top - 1)) --run.top;
    while (run.bottom < frame.lower.y && ink(run.bottom + 1)) ++run.bottom;
    return run;
  }
  return std::nullopt;
}

// The line's stroke about a row the trace found it at in column x: the ink there that is not
// the cover's. Where two strokes touch, a lossy copy smears their hues into each other but keeps
// each pixel's luma, so the line's own colour may be gone from the pixels beside the cover; only
// the background and the cover's own pixels bound it.
std::optional<Run> line_run(PictureCanvas& canvas, bool lossy, const StrokeColour& colour,
                            const StrokeColour& cover, const PlotFrame& frame, int x, double row) {
  StrokeViewCanvas cover_seen(canvas, cover, lossy);
  const auto ink = [&](int y) {
    return y >= frame.upper.y && y <= frame.lower.y && !colour.is_background(canvas.pixel(x, y)) &&
           !cover.is_curve(cover_seen.pixel(x, y));
  };
  for (const int y : {static_cast<int>(std::floor(row)), static_cast<int>(std::ceil(row))}) {
    if (!ink(y)) continue;
    Run run{y, y};
    while (ink(run.top - 1)) --run.top;
    while (ink(run.bottom + 1)) ++run.bottom;
    return run;
  }
  return std::nullopt;
}

// Rows of background between two runs of one column; 0 when they touch or overlap.
int rows_apart(PictureCanvas& canvas, const StrokeColour& colour, int x, const Run& a,
               const Run& b) {
  const int from = std::min(a.bottom, b.bottom) + 1;
  const int to = std::max(a.top, b.top) - 1;
  int apart = 0;
  for (int y = from; y <= to; ++y) apart += colour.is_background(canvas.pixel(x, y));
  return apart;
}

// The run of ink, any colour but the background's, in column x that meets the run or a row
// beside it: the run is only foreseen, so it may be a row off.
std::optional<Run> ink_meeting(PictureCanvas& canvas, const StrokeColour& cover,
                               const PlotFrame& frame, int x, const Run& run) {
  const auto ink = [&](int y) {
    return y >= frame.upper.y && y <= frame.lower.y && !cover.is_background(canvas.pixel(x, y));
  };
  for (int y = run.top - 1; y <= run.bottom + 1; ++y) {
    if (!ink(y)) continue;
    Run found{y, y};
    while (ink(found.top - 1)) --found.top;
    while (ink(found.bottom + 1)) ++found.bottom;
    return found;
  }
  return std::nullopt;
}

// Columns the cover's slope is taken over: a stroke's centre moves by half rows as its run
// gains or loses a pixel, which one column's change would take for its slope.
constexpr std::size_t kSlopeColumns = 8;

// The cover's centre row in each column from `from` to `to`, following its run through
// touching rows. Where its colour is not seen it goes on at its slope while ink is there: a third
// series drawn over it, or a lossy copy that mixed its hue with the line's beside it. Such a copy
// keeps the luma, so the cover's edge on its far side from the line (far_side -1 above, +1
// below), against the background, still tells its row. The rows end where the cover does, over
// the background.
std::vector<double> followed(PictureCanvas& canvas, bool lossy, const StrokeColour& cover,
                             const PlotFrame& frame, int from, int to, Run run, int far_side) {
  const int direction = to < from ? -1 : 1;
  const int width = run.length();
  std::vector<double> centres;
  double slope = 0;
  double row = run.centre();
  // A run seen in the column sets the row, and the slope over the last columns.
  const auto seen = [&](const Run& at) {
    run = at;
    row = run.centre();
    const std::size_t span = std::min(centres.size(), kSlopeColumns);
    slope = span == 0 ? 0 : (row - centres[centres.size() - span]) / static_cast<double>(span);
  };
  for (int x = from; x != to + direction; x += direction) {
    const std::optional<Run> next =
        run_meeting(canvas, lossy, cover, frame, x, run.top - 1, run.bottom + 1);
    if (next) {
      seen(*next);
    } else {
      row += slope;
      const int shift = static_cast<int>(std::lround(row - run.centre()));
      run = Run{run.top + shift, run.bottom + shift};
      const std::optional<Run> ink = ink_meeting(canvas, cover, frame, x, run);
      if (!ink) break;
      const int edge = far_side < 0 ? ink->top : ink->bottom;
      const Run edged = far_side < 0 ? Run{edge, edge + width - 1} : Run{edge - width + 1, edge};
      if (std::abs(edged.centre() - row) <= 1) seen(edged);
    }
    centres.push_back(row);
  }
  return centres;
}

// Where the line's own stroke ends beyond its end point: the trace takes a column every usual
// step, so the stroke may go on for a few columns, parted from the cover, before it dips under
// it. Followed in the line's colour through rows that touch the last ones, towards the frame's
// edge in `direction`, for less than a step, as the trace would have found it farther on; gives
// the last column and its run.
std::pair<int, Run> stroke_tip(PictureCanvas& canvas, bool lossy, const StrokeColour& colour,
                               const PlotFrame& frame, int x, Run run, int direction, double step) {
  const int from = x;
  for (int next = x + direction; std::abs(next - from) < step; next += direction) {
    const std::optional<Run> on =
        run_meeting(canvas, lossy, colour, frame, next, run.top - 1, run.bottom + 1);
    if (!on || next <= frame.upper.x || next >= frame.lower.x) break;
    x = next;
    run = *on;
  }
  return {x, run};
}

// Whether the line's way beyond its end, at the slope from `parted` to `end`, runs along the
// cover's stroke for two usual steps: a line that went on under the cover where the cover bends
// away from it. The two slopes agree but for rounding, each taken between rows rounded by up
// to half a row at either end, and the way keeps within the cover's width, half a row for its
// centre's rounding and a row for the slope's. A line that crosses the cover at an angle leaves
// it on its far side.
bool runs_on_under(const SeriesPoint& end, const SeriesPoint& parted,
                   const std::vector<double>& cover_rows, int tip, int direction, double step,
                   int cover_width) {
  const auto columns = static_cast<std::size_t>(2 * step);
  if (columns < 2 || cover_rows.size() < columns) return false;
  const double span = end.column - parted.column;
  const double slope = (end.row - parted.row) / span;
  const double cover_span = static_cast<double>(columns - 1);
  const double cover_slope = direction * (cover_rows[columns - 1] - cover_rows[0]) / cover_span;
  if (std::abs(slope - cover_slope) > 1 / std::abs(span) + 1 / cover_span) return false;
  const double within = cover_width / 2.0 + 1.5;
  for (std::size_t k = 0; k < columns; ++k) {
    const double column = tip + direction * static_cast<double>(k + 1);
    if (std::abs(end.row + slope * (column - end.column) - cover_rows[k]) > within) return false;
  }
  return true;
}

// Where the line ends: its end point, its point two usual steps in and the stroke there, the
// column its stroke is looked at in from the end on (its tip) and its rows there, and the way
// towards the edge.
struct LineEnd {
  const SeriesPoint& end;
  const SeriesPoint& parted;
  Run parted_own;
  int tip = 0;
  Run own;
  int direction = 0;
};

// The stretch from the line's tip to the frame's edge along the cover, whose run `against`
// touches the line's there, when the line parts from it as one that ran under it does;
// nothing otherwise.
std::optional<std::vector<SeriesPoint>> along_cover(PictureCanvas& canvas, bool lossy,
                                                    const StrokeColour& colour,
                                                    const StrokeColour& cover,
                                                    const PlotFrame& frame, const LineEnd& line,
                                                    const Run& against, double step,
                                                    const ValuesAt& values_at) {
  const int direction = line.direction;
  const int tip = line.tip;
  const int parted_x = static_cast<int>(line.parted.column);
  // The cover from the tip to where the line has parted, then beyond the tip to the edge.
  const int far_side = against.centre() < line.own.centre() ? -1 : 1;
  const std::vector<double> inward =
      followed(canvas, lossy, cover, frame, tip, parted_x, against, far_side);
  const std::vector<double> outward =
      followed(canvas, lossy, cover, frame, tip + direction,
               direction < 0 ? frame.upper.x : frame.lower.x, against, far_side);
  const auto at_parted = static_cast<std::size_t>(std::abs(parted_x - tip));
  if (at_parted >= inward.size()) return std::nullopt;
  const double cover_row = inward[at_parted];
  const Run cover_there{static_cast<int>(std::floor(cover_row)),
                        static_cast<int>(std::ceil(cover_row))};
  const std::optional<Run> cover_run =
      run_meeting(canvas, lossy, cover, frame, parted_x, cover_there.top, cover_there.bottom);
  if (!cover_run) return std::nullopt;
  const bool parts_gradually = rows_apart(canvas, colour, parted_x, line.parted_own, *cover_run) <=
                               std::max(line.own.length(), line.parted_own.length());
  if (!parts_gradually &&
      !runs_on_under(line.end, line.parted, outward, tip, direction, step, against.length())) {
    return std::nullopt;
  }
  // Short of the cover's own end by its width, where its cap reaches past its data.
  std::vector<SeriesPoint> extended;
  const double last = static_cast<double>(outward.size()) - against.length();
  for (double column = line.end.column + direction * step; direction * (column - tip) <= last;
       column += direction * step) {
    if (direction * (column - tip) < 1) continue;
    const auto at = static_cast<std::size_t>(direction * (column - tip)) - 1;
    extended.push_back(filled(column, outward[at], values_at));
  }
  if (direction < 0) std::reverse(extended.begin(), extended.end());
  return extended;
}

// The stretch from the line's end (its first point for direction -1, its last for +1) to the
// frame's edge, along the other series' stroke the line emerges from. The line is taken to have
// run under it only when the geometry shows it: where its stroke ends, it lies right against the
// cover's, no background between; the cover runs unbroken to the edge; and either the line, two
// usual steps on, has parted from it by no more than its own width, as two curves that part
// gradually do, or its own way on beyond the end keeps within the cover, which bends away from
// it. A line that crosses the cover at an angle parts from it faster and keeps its end; a line
// whose data starts beside another leaves background between them. In a lossy copy the two
// strokes' hues mix where they touch, so both are measured by what their luma keeps (line_run,
// followed). Only a line that starts exactly on another and leaves it tangent to it, or in its
// own direction, is taken for hidden, which no picture can tell apart.
std::vector<SeriesPoint> extension(PictureCanvas& canvas, bool lossy, const StrokeColour& colour,
                                   const Covers& covers, const PlotFrame& frame,
                                   const std::vector<SeriesPoint>& points, int direction,
                                   double step, const ValuesAt& values_at) {
  const std::size_t count = points.size();
  const SeriesPoint& end = direction < 0 ? points.front() : points.back();
  const int x = static_cast<int>(end.column);
  const int reach = direction < 0 ? x - frame.upper.x : frame.lower.x - x;
  if (reach <= step || count < 3) return {};
  // The point two usual steps into the line, or the farthest short of that.
  std::size_t inner = 0;
  for (std::size_t k = 1; k < count; ++k) {
    const SeriesPoint& point = direction < 0 ? points[k] : points[count - 1 - k];
    if (std::abs(point.column - end.column) > 2 * step) break;
    inner = k;
  }
  if (inner == 0) return {};
  const SeriesPoint& parted = direction < 0 ? points[inner] : points[count - 1 - inner];
  const int parted_x = static_cast<int>(parted.column);
  for (const StrokeColour& cover : covers.others) {
    // A lossy copy's washed shade of the line's own ink is no other series.
    if (washed_ink(cover.curve(), colour.curve(), colour.background())) continue;
    const std::optional<Run> at_end = line_run(canvas, lossy, colour, cover, frame, x, end.row);
    const std::optional<Run> parted_own =
        line_run(canvas, lossy, colour, cover, frame, parted_x, parted.row);
    if (!at_end || !parted_own) continue;
    // The cover's run against the line's in a column, when no background parts them.
    const auto touching = [&](int column, const Run& run) -> std::optional<Run> {
      const std::optional<Run> found =
          run_meeting(canvas, lossy, cover, frame, column, run.top - 2, run.bottom + 2);
      if (!found || rows_apart(canvas, colour, column, run, *found) > 0) return std::nullopt;
      return found;
    };
    // From the end point, and from where its stroke is last seen beyond it.
    LineEnd line{end, parted, *parted_own, x, *at_end, direction};
    const auto [tip, seen] = stroke_tip(canvas, lossy, colour, frame, x, *at_end, direction, step);
    for (const bool beyond : {false, true}) {
      if (beyond) {
        if (tip == x) break;
        line.tip = tip;
        // Its rows beside the cover, the mix of the two included.
        line.own = line_run(canvas, lossy, colour, cover, frame, tip, seen.centre()).value_or(seen);
      }
      const std::optional<Run> against = touching(line.tip, line.own);
      if (!against) continue;
      std::optional<std::vector<SeriesPoint>> extended =
          along_cover(canvas, lossy, colour, cover, frame, line, *against, step, values_at);
      if (extended) return std::move(*extended);
    }
  }
  return {};
}

// Whether the line's stroke at the point, as the trace sees it, touches another series' ink:
// in its run or a row beyond either end.
bool against_others(PictureCanvas& canvas, bool lossy, const StrokeColour& colour,
                    const Covers& covers, const PlotFrame& frame, const SeriesPoint& point) {
  const int x = static_cast<int>(point.column);
  const int row = static_cast<int>(std::lround(point.row));
  const std::optional<Run> run = run_meeting(canvas, lossy, colour, frame, x, row - 1, row + 1);
  if (!run) return false;
  for (int y = run->top - 1; y <= run->bottom + 1; ++y) {
    const Color pixel = canvas.pixel(x, y);
    for (const StrokeColour& cover : covers.others) {
      if (!washed_ink(cover.curve(), colour.curve(), colour.background()) && cover.is_curve(pixel))
        return true;
    }
  }
  return false;
}

}  // namespace

bool may_hide_stretches(const std::vector<SeriesPoint>& points, const PlotFrame& frame) {
  if (points.size() < 2) return false;
  const double step = usual_step(points);
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (points[i].column - points[i - 1].column > step) return true;
  }
  return points.front().column - frame.upper.x > step ||
         frame.lower.x - points.back().column > step;
}

std::vector<SeriesPoint> with_hidden_stretches(PictureCanvas& canvas, bool lossy,
                                               const StrokeColour& colour, const Covers& covers,
                                               const PlotFrame& frame,
                                               const std::vector<SeriesPoint>& points,
                                               const ValuesAt& values_at) {
  if (points.empty()) return points;
  const double step = usual_step(points);
  std::vector<SeriesPoint> line = bridged(canvas, colour, covers, points, step, values_at);
  std::vector<SeriesPoint> result =
      extension(canvas, lossy, colour, covers, frame, line, -1, step, values_at);
  result.insert(result.end(), line.begin(), line.end());
  const std::vector<SeriesPoint> after =
      extension(canvas, lossy, colour, covers, frame, line, 1, step, values_at);
  result.insert(result.end(), after.begin(), after.end());
  return result;
}

std::vector<SeriesPoint> without_crossing_blends(PictureCanvas& canvas, bool lossy,
                                                 const StrokeColour& colour, const Covers& covers,
                                                 const PlotFrame& frame,
                                                 const std::vector<SeriesPoint>& points) {
  const double step = usual_step(points);
  std::vector<SeriesPoint> kept;
  kept.reserve(points.size());
  for (std::size_t first = 0; first < points.size();) {
    std::size_t last = first + 1;
    while (last < points.size() && points[last].column - points[last - 1].column <= step) ++last;
    const bool blend =
        std::all_of(points.begin() + static_cast<long>(first),
                    points.begin() + static_cast<long>(last), [&](const auto& point) {
                      return against_others(canvas, lossy, colour, covers, frame, point);
                    });
    if (!blend)
      kept.insert(kept.end(), points.begin() + static_cast<long>(first),
                  points.begin() + static_cast<long>(last));
    first = last;
  }
  return kept.empty() ? points : kept;
}

}  // namespace trazel
