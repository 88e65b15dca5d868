#include "figure/plot_area/turn_finder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "engine/color.h"

namespace trazel {
namespace {

constexpr double kLargestTurn = 5.0;
constexpr double kCoarseStep = 0.05;
constexpr double kFineStep = 0.01;
// Sheets are sheared by a degree or two at most; directions further apart are no one sheet's.
constexpr double kLargestShear = 2.0;
// A step in lightness between neighbours that is an edge; JPEG's ringing stays below it.
constexpr int kEdgeStep = 24;

// An edge between two neighbouring pixels: how far along its line it lies from the picture's
// middle, on which row (or column) it lies across, and how sharp it is.
struct Edge {
  double along;
  double across;
  double weight;
};

int lightness(Color colour) {
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The edges between each row and the next (`rows`), or each column and the next. An edge
// lies on the first of its two pixels, so on a straight picture it falls on a whole row.
std::vector<Edge> edges_of(const std::vector<int>& light, int width, int height, bool rows) {
  const int along_size = rows ? width : height;
  const int across_size = rows ? height : width;
  const double middle = (along_size - 1) / 2.0;
  const auto at = [&](int along, int across) {
    return rows ? light[static_cast<std::size_t>(across) * width + along]
                : light[static_cast<std::size_t>(along) * width + across];
  };
  std::vector<Edge> edges;
  for (int across = 0; across + 1 < across_size; ++across) {
    for (int along = 0; along < along_size; ++along) {
      const int step = std::abs(at(along, across + 1) - at(along, across));
      if (step >= kEdgeStep) edges.push_back({along - middle, double(across), double(step)});
    }
  }
  return edges;
}

// The edges' profile across lines of slope `slope`: each edge's weight shared between the two
// rows of the profile around it, so the profile changes smoothly with the slope.
std::vector<double> profile(const std::vector<Edge>& edges, int across_size, int margin,
                            double slope) {
  std::vector<double> bins(static_cast<std::size_t>(across_size + 2 * margin + 2), 0.0);
  for (const Edge& edge : edges) {
    const double position = edge.across - edge.along * slope + margin;
    const double row = std::floor(position);
    const double share = position - row;
    const auto i = static_cast<std::size_t>(row);
    bins[i] += edge.weight * (1.0 - share);
    bins[i + 1] += edge.weight * share;
  }
  return bins;
}

// How sharply the edges gather on lines of the slope: long lines put all their weight on
// one row, which the sum of squares rewards over the same weight spread.
double sharpness(const std::vector<Edge>& edges, int across_size, int margin, double degrees) {
  double sum = 0;
  for (const double bin : profile(edges, across_size, margin, std::tan(radians(degrees)))) {
    sum += bin * bin;
  }
  return sum;
}

// The sharpest angle of `steps` steps either side of `centre`, the nearer to the centre on a
// tie, so a straight picture keeps an angle of exactly 0.
double sharpest_near(const std::vector<Edge>& edges, int across_size, int margin, double centre,
                     double step, int steps) {
  double best = centre;
  double best_sharpness = sharpness(edges, across_size, margin, centre);
  for (int k = 1; k <= steps; ++k) {
    for (const double degrees : {centre + k * step, centre - k * step}) {
      const double s = sharpness(edges, across_size, margin, degrees);
      if (s > best_sharpness) {
        best = degrees;
        best_sharpness = s;
      }
    }
  }
  return best;
}

// The rows of the profile at the angle where a long line lies: the edges on it and its two
// neighbours reach half the picture's extent, a line's two sides or a filled panel's one
// spanning it.
std::vector<int> long_lines(const std::vector<Edge>& edges, int along_size, int across_size,
                            int margin, double degrees) {
  const double slope = std::tan(radians(degrees));
  std::vector<int> counts(static_cast<std::size_t>(across_size + 2 * margin + 2), 0);
  for (const Edge& edge : edges) {
    ++counts[static_cast<std::size_t>(std::lround(edge.across - edge.along * slope + margin))];
  }
  std::vector<int> lines;
  for (std::size_t i = 1; i + 1 < counts.size(); ++i) {
    if (2 * (counts[i - 1] + counts[i] + counts[i + 1]) >= along_size) {
      lines.push_back(static_cast<int>(i));
    }
  }
  return lines;
}

// The angle of the least squares slope shared by the long lines, each through its own edges
// near it: the profile's sharpest angle is only as fine as its steps, and a curve's edges
// pull it a little; the lines' own edges are what the turn is read from.
double fitted_angle(const std::vector<Edge>& edges, const std::vector<int>& lines, int margin,
                    double degrees) {
  const double slope = std::tan(radians(degrees));
  struct Sums {
    double weight = 0, along = 0, across = 0, along2 = 0, along_across = 0;
  };
  std::vector<Sums> sums(lines.size());
  for (const Edge& edge : edges) {
    const double position = edge.across - edge.along * slope + margin;
    const auto near = std::lower_bound(lines.begin(), lines.end(), position - 1.5);
    if (near == lines.end() || *near > position + 1.5) continue;
    Sums& line = sums[static_cast<std::size_t>(near - lines.begin())];
    line.weight += edge.weight;
    line.along += edge.weight * edge.along;
    line.across += edge.weight * edge.across;
    line.along2 += edge.weight * edge.along * edge.along;
    line.along_across += edge.weight * edge.along * edge.across;
  }
  double spread = 0;
  double together = 0;
  for (const Sums& line : sums) {
    if (line.weight <= 0) continue;
    spread += line.along2 - line.along * line.along / line.weight;
    together += line.along_across - line.along * line.across / line.weight;
  }
  if (spread <= 0) return degrees;
  return std::atan(together / spread) * 180.0 / std::numbers::pi;
}

// The angle, clockwise, by which the lines along one direction are turned, as a slope of
// the rows' kind (across falling as along grows); nothing without a long line.
std::optional<double> lines_angle(const std::vector<int>& light, int width, int height, bool rows) {
  const int along_size = rows ? width : height;
  const int across_size = rows ? height : width;
  const std::vector<Edge> edges = edges_of(light, width, height, rows);
  const int margin =
      static_cast<int>(std::ceil(along_size / 2.0 * std::tan(radians(kLargestTurn)))) + 1;
  const double coarse = sharpest_near(edges, across_size, margin, 0.0, kCoarseStep,
                                      static_cast<int>(std::lround(kLargestTurn / kCoarseStep)));
  const double fine = sharpest_near(edges, across_size, margin, coarse, kFineStep,
                                    static_cast<int>(std::lround(kCoarseStep / kFineStep)));
  const std::vector<int> lines = long_lines(edges, along_size, across_size, margin, fine);
  if (lines.empty()) return std::nullopt;
  const double fitted = fitted_angle(edges, lines, margin, fine);
  // A fit that leaves the sharpest angle's step is pulled by something other than the lines.
  return std::abs(fitted - fine) <= kFineStep ? fitted : fine;
}

// How far, in pixels, a line of the angle drifts across an extent.
double drift(double degrees, int extent) { return std::abs(std::tan(radians(degrees))) * extent; }

}  // namespace

std::optional<Turn> find_turn(PictureCanvas& canvas, int width, int height) {
  if (width < 2 || height < 2) return std::nullopt;
  std::vector<int> light(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      light[static_cast<std::size_t>(y) * width + x] = lightness(canvas.pixel(x, y));
    }
  }
  const std::optional<double> rows = lines_angle(light, width, height, true);
  // A column's line turned clockwise moves left as it goes down: the opposite of a row's slope.
  std::optional<double> columns = lines_angle(light, width, height, false);
  if (columns) columns = -*columns;
  if (!rows && !columns) return std::nullopt;
  const Turn turn{rows.value_or(*columns), columns.value_or(*rows)};
  if (std::abs(turn.rows_degrees - turn.columns_degrees) > kLargestShear) return std::nullopt;
  if (drift(turn.rows_degrees, width) < 1.0 && drift(turn.columns_degrees, height) < 1.0) {
    return std::nullopt;
  }
  return turn;
}

}  // namespace trazel
