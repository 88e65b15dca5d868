#include "tools/trazel-trace/hidden_stretches.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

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

// The run of the colour's pixels in column x that meets rows [top, bottom], within the frame.
std::optional<Run> run_meeting(PictureCanvas& canvas, const StrokeColour& colour,
                               const PlotFrame& frame, int x, int top, int bottom) {
  top = std::max(top, frame.upper.y);
  bottom = std::min(bottom, frame.lower.y);
  for (int y = top; y <= bottom; ++y) {
    if (!colour.is_curve(canvas.pixel(x, y))) continue;
    Run run{y, y};
    while (run.top > frame.upper.y && colour.is_curve(canvas.pixel(x, run.top - 1))) --run.top;
    while (run.bottom < frame.lower.y && colour.is_curve(canvas.pixel(x, run.bottom + 1))) {
      ++run.bottom;
    }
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

// Whether some row of the run holds ink in column x: something drawn over the cover there. The
// run is only foreseen, so it may be a row off.
bool inked(PictureCanvas& canvas, const StrokeColour& cover, int x, const Run& run) {
  for (int y = run.top; y <= run.bottom; ++y) {
    if (!cover.is_background(canvas.pixel(x, y))) return true;
  }
  return false;
}

// The cover's centre row in each column from `from` to `to`, following its run through
// touching rows; where a third series is drawn over it, on at its last slope. The rows end
// where the cover does, over the background.
std::vector<double> followed(PictureCanvas& canvas, const StrokeColour& cover,
                             const PlotFrame& frame, int from, int to, Run run) {
  const int direction = to < from ? -1 : 1;
  std::vector<double> centres;
  double slope = 0;
  double row = run.centre();
  for (int x = from; x != to + direction; x += direction) {
    const std::optional<Run> next =
        run_meeting(canvas, cover, frame, x, run.top - 1, run.bottom + 1);
    if (next) {
      slope = centres.empty() ? 0 : next->centre() - row;
      run = *next;
      row = run.centre();
    } else {
      row += slope;
      const int shift = static_cast<int>(std::lround(row - run.centre()));
      const Run moved{run.top + shift, run.bottom + shift};
      if (!inked(canvas, cover, x, moved)) break;
      run = moved;
    }
    centres.push_back(row);
  }
  return centres;
}

// The stretch from the line's end (its first point for direction -1, its last for +1) to the
// frame's edge, along the other series' stroke the line emerges from. The line is taken to have
// run under it only when the geometry shows it: at the end its stroke lies right against the
// cover's, no background between; two usual steps on, it has parted by no more than its own
// width, as two curves that part gradually do; and the cover runs unbroken to the edge. A line
// that crosses the cover at an angle parts from it faster and keeps its end; a line whose data
// starts beside another leaves background between them. Only a line that starts exactly on
// another and leaves it tangent to it is taken for hidden, which no picture can tell apart.
std::vector<SeriesPoint> extension(PictureCanvas& canvas, const StrokeColour& colour,
                                   const Covers& covers, const PlotFrame& frame,
                                   const std::vector<SeriesPoint>& points, int direction,
                                   double step, const ValuesAt& values_at) {
  const std::size_t count = points.size();
  const SeriesPoint& end = direction < 0 ? points.front() : points.back();
  const int x = static_cast<int>(end.column);
  const int reach = direction < 0 ? x - frame.upper.x : frame.lower.x - x;
  if (reach <= step || count < 3) return {};
  const int row = static_cast<int>(std::lround(end.row));
  const std::optional<Run> own = run_meeting(canvas, colour, frame, x, row, row);
  if (!own) return {};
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
  const int parted_row = static_cast<int>(std::lround(parted.row));
  const std::optional<Run> parted_own =
      run_meeting(canvas, colour, frame, parted_x, parted_row, parted_row);
  if (!parted_own) return {};
  for (const StrokeColour& cover : covers.others) {
    const std::optional<Run> against =
        run_meeting(canvas, cover, frame, x, own->top - 2, own->bottom + 2);
    if (!against || rows_apart(canvas, colour, x, *own, *against) > 0) continue;
    // The cover from the end to where the line has parted, then beyond the end to the edge.
    const std::vector<double> inward = followed(canvas, cover, frame, x, parted_x, *against);
    const std::vector<double> outward =
        followed(canvas, cover, frame, x + direction, direction < 0 ? frame.upper.x : frame.lower.x,
                 *against);
    const std::size_t at_parted = static_cast<std::size_t>(std::abs(parted_x - x));
    if (at_parted >= inward.size()) continue;
    const double cover_row = inward[at_parted];
    const Run cover_there{static_cast<int>(std::floor(cover_row)),
                          static_cast<int>(std::ceil(cover_row))};
    const std::optional<Run> cover_run =
        run_meeting(canvas, cover, frame, parted_x, cover_there.top, cover_there.bottom);
    if (!cover_run) continue;
    if (rows_apart(canvas, colour, parted_x, *parted_own, *cover_run) >
        std::max(own->length(), parted_own->length())) {
      continue;
    }
    // Short of the cover's own end by its width, where its cap reaches past its data.
    std::vector<SeriesPoint> extended;
    for (double column = end.column + direction * step;
         std::abs(column - end.column) <= static_cast<double>(outward.size()) - against->length();
         column += direction * step) {
      const std::size_t at = static_cast<std::size_t>(std::abs(column - end.column)) - 1;
      extended.push_back(filled(column, outward[at], values_at));
    }
    if (direction < 0) std::reverse(extended.begin(), extended.end());
    return extended;
  }
  return {};
}

}  // namespace

std::vector<SeriesPoint> with_hidden_stretches(PictureCanvas& canvas, const StrokeColour& colour,
                                               const Covers& covers, const PlotFrame& frame,
                                               const std::vector<SeriesPoint>& points,
                                               const ValuesAt& values_at) {
  if (points.empty()) return points;
  const double step = usual_step(points);
  std::vector<SeriesPoint> line = bridged(canvas, colour, covers, points, step, values_at);
  std::vector<SeriesPoint> result =
      extension(canvas, colour, covers, frame, line, -1, step, values_at);
  result.insert(result.end(), line.begin(), line.end());
  const std::vector<SeriesPoint> after =
      extension(canvas, colour, covers, frame, line, 1, step, values_at);
  result.insert(result.end(), after.begin(), after.end());
  return result;
}

}  // namespace trazel
