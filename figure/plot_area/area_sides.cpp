#include "figure/plot_area/area_sides.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "figure/plot_area/page_colour.h"

namespace trazel {
namespace {

// How far two ends may lie apart and still meet, in pixels: a tick mark drawn outside
// the frame continues the other axis's line by its length, which grows with the picture
// (to about 2 % of its size).
constexpr int kMeetingSlack = 12;
int meeting_slack(int width, int height) {
  return std::max(kMeetingSlack, std::min(width, height) / 50);
}

// A line this thick is the rows of a filled panel, whose ends are its corners; a thinner
// one is a stroke, whose square end reaches past the corner by half its thickness.
int fill_thickness(int width, int height) { return std::max(4, std::min(width, height) / 50); }

// Where the lines run, along them: the ends that their corners lie at.
struct Extent {
  int first;
  int last;
  bool open_first = false;  // no line bounds it: it lies as far out as the opposite end's
  bool open_last = false;   // axis line was set off
};

class SideFinder {
 public:
  SideFinder(const AreaLines& lines, int width, int height)
      : thickest_(fill_thickness(width, height)), slack_(meeting_slack(width, height)) {
    // A border around the figure hugs both opposite edges of the picture; a plot area's side
    // may lie on one edge alone (a chart cut right at its frame).
    const int border = border_width(width, height);
    const auto inner = [border](const std::vector<Line>& all, int size) {
      const auto at_low_edge = [border](const Line& line) { return line.position < border; };
      const auto at_high_edge = [border, size](const Line& line) {
        return line.position >= size - border;
      };
      const bool bordered = std::any_of(all.begin(), all.end(), at_low_edge) &&
                            std::any_of(all.begin(), all.end(), at_high_edge);
      std::vector<Line> kept;
      for (const Line& line : all) {
        if (!bordered || (!at_low_edge(line) && !at_high_edge(line))) kept.push_back(line);
      }
      return kept;
    };
    rows_ = at_band_edges(inner(lines.rows, height));
    columns_ = at_band_edges(inner(lines.columns, width));
  }

  // The box that the most lines support; of as many, the largest.
  std::optional<AreaBox> frame() const {
    std::optional<AreaBox> best;
    std::size_t best_support = 0;
    long best_area = 0;
    for (const std::vector<Line>& rows : groups(rows_)) {
      for (const std::vector<Line>& columns : groups(columns_)) {
        const std::optional<AreaBox> box = frame_of(rows, columns);
        if (!box) continue;
        const PlotFrame* frame = &box->frame;
        const std::size_t support = rows.size() + columns.size();
        const long area =
            static_cast<long>(frame->lower.x - frame->upper.x) * (frame->lower.y - frame->upper.y);
        if (support > best_support || (support == best_support && area > best_area)) {
          best = box;
          best_support = support;
          best_area = area;
        }
      }
    }
    return best;
  }

 private:
  bool thin(const Line& line) const { return line.rows < thickest_; }

  int reach(const Line& line) const { return thin(line) ? (line.thickness - 1) / 2 : 0; }

  // A gridline of the page's colour close inside a filled panel's edge leaves a thin band of
  // the panel beyond it, of the fill's grey and ends: the panel ends at the band's far edge,
  // not at its middle, where a stroke would lie.
  std::vector<Line> at_band_edges(std::vector<Line> lines) const {
    const std::vector<Line> found = lines;
    for (Line& band : lines) {
      if (!thin(band)) continue;
      for (const Line& fill : found) {
        const int apart = std::abs(fill.position - band.position);
        if (thin(fill) || !near(fill.first, band.first) || !near(fill.last, band.last) ||
            !same_grey(fill.strength, band.strength) ||
            apart - (fill.thickness + band.thickness) / 2 > slack_) {
          continue;
        }
        band.position +=
            fill.position < band.position ? band.thickness / 2 : -(band.thickness - 1) / 2;
        break;
      }
    }
    return lines;
  }

  // Each set of lines that run between the same ends, and the empty set.
  std::vector<std::vector<Line>> groups(const std::vector<Line>& lines) const {
    std::vector<std::vector<std::size_t>> members{{}};
    for (const Line& seed : lines) {
      std::vector<std::size_t> group;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (near(lines[i].first, seed.first) && near(lines[i].last, seed.last)) {
          group.push_back(i);
        }
      }
      if (std::find(members.begin(), members.end(), group) == members.end()) {
        members.push_back(group);
      }
    }
    std::vector<std::vector<Line>> found;
    for (const std::vector<std::size_t>& group : members) {
      std::vector<Line>& lines_of_group = found.emplace_back();
      for (const std::size_t i : group) lines_of_group.push_back(lines[i]);
    }
    return found;
  }

  // The box that a set of rows and one of columns close, if they do.
  std::optional<AreaBox> frame_of(const std::vector<Line>& rows,
                                  const std::vector<Line>& columns) const {
    std::optional<Extent> across = rows.empty() ? outermost(columns) : extent(rows);
    std::optional<Extent> down = columns.empty() ? outermost(rows) : extent(columns);
    if (!across || !down) return std::nullopt;
    land(*across, *down, columns_, columns, rows_);
    land(*down, *across, rows_, rows, columns_);
    if (!holds(rows, *down) || !holds(columns, *across)) return std::nullopt;
    AreaBox box{{{across->first, down->first}, {across->last, down->last}},
                across->open_first,
                down->open_first,
                across->open_last,
                down->open_last};
    if (!box.frame.has_inside()) return std::nullopt;
    return box;
  }

  // Where most of the lines end: some run on through tick marks.
  std::optional<Extent> extent(const std::vector<Line>& group) const {
    std::vector<int> firsts;
    std::vector<int> lasts;
    for (const Line& line : group) {
      firsts.push_back(line.first + reach(line));
      lasts.push_back(line.last - reach(line));
    }
    return Extent{median(firsts), median(lasts)};
  }

  // The first and last of thin parallel lines: gridlines or axis lines closing the area
  // where no line runs across them.
  std::optional<Extent> outermost(const std::vector<Line>& group) const {
    std::vector<int> positions;
    for (const Line& line : group) {
      if (thin(line)) positions.push_back(line.position);
    }
    if (positions.size() < 2) return std::nullopt;
    const auto [least, most] = std::minmax_element(positions.begin(), positions.end());
    return Extent{*least, *most};
  }

  // Whether a thin line crossing `along` lies over at least half of `span`.
  bool spans(const Line& line, const Extent& span) const {
    const int overlap = std::min(line.last, span.last) - std::max(line.first, span.first);
    return thin(line) && 2 * overlap >= span.last - span.first;
  }

  // Puts each end of `sides` on a thin line of `crossing` drawn there. Within the slack:
  // one that makes a corner with a line of `parallel` (a box's side, an axis line), of
  // the strongest grey (gridlines are drawn fainter than a box), running along the whole
  // area (axis lines set off stop at the first and last ticks), the outermost (gridlines
  // lie inside); one inside the end only if it makes a
  // corner (the lines that gave the end may run on past the area's side through tick
  // marks, but gridlines that end at a panel's edge pass by a gridline near it). Else the
  // nearest axis line set off outside it, not one of several `spanning` lines that gave
  // `span` (gridlines), by less than the few percent programs pad their data ranges with; the
  // far end without a line then moves out as far.
  void land(Extent& sides, const Extent& span, const std::vector<Line>& crossing,
            const std::vector<Line>& spanning, const std::vector<Line>& parallel) const {
    const int set_off = (sides.last - sides.first) / 4;
    const auto corner = [&](const Line& line) {
      return std::any_of(parallel.begin(), parallel.end(), [&](const Line& other) {
        return (near(other.first, line.position) || near(other.last, line.position)) &&
               (near(line.first, other.position) || near(line.last, other.position));
      });
    };
    const auto nearest = [&](int end, int outwards) -> const Line* {
      std::vector<const Line*> own;
      const Line* outside = nullptr;
      for (const Line& line : crossing) {
        if (!spans(line, span)) continue;
        const int distance = (line.position - end) * outwards;
        if (std::abs(distance) <= slack_ && (distance >= 0 || corner(line))) {
          own.push_back(&line);
        } else if (distance > 0 && distance <= set_off &&
                   (spanning.size() == 1 ||
                    std::find(spanning.begin(), spanning.end(), line) == spanning.end()) &&
                   (!outside || distance < (outside->position - end) * outwards)) {
          outside = &line;
        }
      }
      int strongest = 0;
      for (const Line* line : own) strongest = std::max(strongest, line->strength);
      const auto rank = [&](const Line& line) {
        const int short_of_span =
            std::max(0, line.first - span.first) + std::max(0, span.last - line.last);
        return std::tuple{corner(line), same_grey(line.strength, strongest), -short_of_span,
                          (line.position - end) * outwards};
      };
      const Line* best = nullptr;
      for (const Line* line : own) {
        if (!best || rank(*line) > rank(*best)) best = line;
      }
      // A faint gridline near the end gives way to a stronger axis line set off outside it.
      return best && !(outside && fainter(*best, *outside)) ? best : outside;
    };
    const Line* first = nearest(sides.first, -1);
    const Line* last = nearest(sides.last, 1);
    // How far a side moved out to an axis line set off from it; a line within the slack
    // is the side's own. The far end moves out as far unless a line as strong is drawn
    // along it: a faint gridline there is no limit to the data.
    const auto set_off_by = [this](int out) { return out > slack_ ? out : 0; };
    const int first_out = first ? set_off_by(sides.first - first->position) : 0;
    const int last_out = last ? set_off_by(last->position - sides.last) : 0;
    const bool first_kept = first && !(last_out > 0 && fainter(*first, *last));
    const bool last_kept = last && !(first_out > 0 && fainter(*last, *first));
    sides.open_first = !first_kept && last_out > 0;
    sides.open_last = !last_kept && first_out > 0;
    sides.first = first_kept
                      ? first->position
                      : std::min(sides.first, first ? first->position : sides.first) - last_out;
    sides.last = last_kept ? last->position
                           : std::max(sides.last, last ? last->position : sides.last) + first_out;
  }

  static bool fainter(const Line& line, const Line& than) {
    return line.strength < than.strength && !same_grey(line.strength, than.strength);
  }

  // Whether the lines that gave one direction's extent lie within the other's.
  bool holds(const std::vector<Line>& group, const Extent& span) const {
    return std::all_of(group.begin(), group.end(), [&](const Line& line) {
      return line.position >= span.first - slack_ && line.position <= span.last + slack_;
    });
  }

  bool near(int a, int b) const { return std::abs(a - b) <= slack_; }

  int thickest_;
  int slack_;
  std::vector<Line> rows_;
  std::vector<Line> columns_;
};

}  // namespace

std::optional<AreaBox> area_sides(const AreaLines& lines, int width, int height) {
  return SideFinder(lines, width, height).frame();
}

}  // namespace trazel
