#include "figure/series/first_curve_pixel.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>
#include <utility>
#include <vector>

#include "figure/plot_area/background_colour.h"

namespace trazel {
namespace {

// A legend's sample of the curve: a short flat stroke of its colour with the series' name
// written beside it. Inside the plot area it is often the leftmost ink of that colour.
constexpr int kMostSamples = 8;
// A frame's line blurred by a scan passes through every grey, so a grey curve's colour lines
// the inside of its edges this far in; JPEG leaves gaps in that lining this wide.
constexpr int kEdgeBand = 3;
constexpr int kLiningGap = 3;

int luminance(Color colour) {
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

struct Piece {
  int left;
  int top;
  int right;
  int bottom;
  std::vector<long> pixels;  // y * width + x
};

class StartFinder {
 public:
  StartFinder(PictureCanvas& canvas, const PlotFrame& frame,
              const std::function<bool(Color)>& is_curve)
      : canvas_(canvas),
        frame_(frame),
        is_curve_(is_curve),
        width_(frame.lower.x + 1),
        widest_sample_(std::max(8, (frame.lower.x - frame.upper.x) / 6)),
        background_(luminance(background_colour(canvas, frame))),
        excluded_(static_cast<std::size_t>(width_) * (frame.lower.y + 1), false),
        visited_(excluded_.size(), false) {}

  std::optional<PixelPoint> find() {
    for (int skipped = 0;;) {
      const std::optional<PixelPoint> first = first_pixel();
      if (!first) return std::nullopt;
      if (exclude_edge_lining(*first)) continue;
      if (skipped++ > kMostSamples) return first;
      const std::optional<Piece> piece = short_piece(*first, false);
      if (!piece || !is_legend_sample(*piece)) return first;
      for (const long key : piece->pixels) excluded_[static_cast<std::size_t>(key)] = true;
    }
  }

  std::unordered_set<long> samples() {
    std::unordered_set<long> found;
    for (int y = frame_.upper.y + 1; y < frame_.lower.y; ++y) {
      for (int x = frame_.upper.x + 1; x < frame_.lower.x; ++x) {
        if (visited_[static_cast<std::size_t>(y * width_ + x)] || !curve_at(x, y)) continue;
        const std::optional<Piece> piece = short_piece(PixelPoint{x, y}, true);
        if (piece && is_legend_sample(*piece))
          found.insert(piece->pixels.begin(), piece->pixels.end());
      }
    }
    return found;
  }

 private:
  bool inside(int x, int y) const {
    return x > frame_.upper.x && x < frame_.lower.x && y > frame_.upper.y && y < frame_.lower.y;
  }
  bool curve_at(int x, int y) {
    return inside(x, y) && !excluded_[static_cast<std::size_t>(y * width_ + x)] &&
           is_curve_(canvas_.pixel(x, y));
  }

  // In the leftmost column that holds a pixel of the curve, the lowest such pixel.
  std::optional<PixelPoint> first_pixel() {
    for (int x = frame_.upper.x + 1; x < frame_.lower.x; ++x) {
      for (int y = frame_.lower.y - 1; y > frame_.upper.y; --y) {
        if (curve_at(x, y)) return PixelPoint{x, y};
      }
    }
    return std::nullopt;
  }

  // One of the frame's lines: a row (horizontal) or a column, and the way into the frame.
  struct Edge {
    bool horizontal;
    int line;
    int inward;
  };

  // A run of the curve's colour on an edge's line or within kEdgeBand inside it, through the
  // pixel and over half the edge's length, is the frame's line and no curve: its pixels inside
  // are left out, and true. Each run left out holds the pixel, so the search ends.
  bool exclude_edge_lining(PixelPoint at) {
    const Edge edges[] = {{true, frame_.lower.y, -1},
                          {true, frame_.upper.y, 1},
                          {false, frame_.upper.x, 1},
                          {false, frame_.lower.x, -1}};
    bool lining = false;
    for (const Edge& edge : edges) {
      const int depth = ((edge.horizontal ? at.y : at.x) - edge.line) * edge.inward;
      if (depth <= kEdgeBand) lining |= exclude_lining(edge, edge.horizontal ? at.x : at.y);
    }
    return lining;
  }

  bool exclude_lining(const Edge& edge, int at) {
    const auto pixel_at = [&edge](int along, int depth) {
      const int across = edge.line + depth * edge.inward;
      return edge.horizontal ? PixelPoint{along, across} : PixelPoint{across, along};
    };
    const auto covered = [&](int along) {
      for (int depth = 0; depth <= kEdgeBand; ++depth) {
        const PixelPoint pixel = pixel_at(along, depth);
        if (is_curve_(canvas_.pixel(pixel.x, pixel.y))) return true;
      }
      return false;
    };
    const int first = (edge.horizontal ? frame_.upper.x : frame_.upper.y) + 1;
    const int last = (edge.horizontal ? frame_.lower.x : frame_.lower.y) - 1;
    const auto [low, high] = run_through(at, first, last, covered);
    if (2 * (high - low + 1) <= last - first + 1) return false;
    for (int along = low; along <= high; ++along) {
      for (int depth = 1; depth <= kEdgeBand; ++depth) {
        const PixelPoint pixel = pixel_at(along, depth);
        if (inside(pixel.x, pixel.y))
          excluded_[static_cast<std::size_t>(pixel.y * width_ + pixel.x)] = true;
      }
    }
    return true;
  }

  // The first and last covered places of the run through `at`, across gaps of kLiningGap.
  static std::pair<int, int> run_through(int at, int first, int last,
                                         const std::function<bool(int)>& covered) {
    int low = at;
    for (int place = at - 1, gap = 0; place >= first && gap <= kLiningGap; --place) {
      gap = covered(place) ? 0 : gap + 1;
      if (gap == 0) low = place;
    }
    int high = at;
    for (int place = at + 1, gap = 0; place <= last && gap <= kLiningGap; ++place) {
      gap = covered(place) ? 0 : gap + 1;
      if (gap == 0) high = place;
    }
    return {low, high};
  }

  // The connected pixels of the curve's colour from the seed; nothing once they reach wider
  // than a legend's sample, as the curve itself does. While the pixels left out stay as they
  // are, a piece that meets one visited before is part of one given up on as too wide, since
  // a whole piece takes in every pixel connected to it: `visited_is_wide` stops it there.
  std::optional<Piece> short_piece(PixelPoint seed, bool visited_is_wide) {
    Piece piece{seed.x, seed.y, seed.x, seed.y, {}};
    std::unordered_set<long> seen{static_cast<long>(seed.y) * width_ + seed.x};
    std::vector<PixelPoint> pending{seed};
    while (!pending.empty()) {
      const PixelPoint at = pending.back();
      pending.pop_back();
      piece.pixels.push_back(static_cast<long>(at.y) * width_ + at.x);
      visited_[static_cast<std::size_t>(piece.pixels.back())] = true;
      piece.left = std::min(piece.left, at.x);
      piece.right = std::max(piece.right, at.x);
      piece.top = std::min(piece.top, at.y);
      piece.bottom = std::max(piece.bottom, at.y);
      if (piece.right - piece.left + 1 > widest_sample_) return std::nullopt;
      for (int y = at.y - 1; y <= at.y + 1; ++y) {
        for (int x = at.x - 1; x <= at.x + 1; ++x) {
          const long key = static_cast<long>(y) * width_ + x;
          if (seen.contains(key) || !curve_at(x, y)) continue;
          if (visited_is_wide && visited_[static_cast<std::size_t>(key)]) return std::nullopt;
          seen.insert(key);
          pending.push_back(PixelPoint{x, y});
        }
      }
    }
    return piece;
  }

  // Flat, with its name on one side and no more of the curve on either: grey ink far from
  // the background's, and no pixel of the curve's colour, within a few of its heights. Some
  // programs write the name after the sample, others (gnuplot) before it.
  bool is_legend_sample(const Piece& piece) {
    if (!is_flat(piece)) return false;
    const int reach = std::max(6, 2 * (piece.bottom - piece.top + 1));
    const int span = 2 * reach + 4;
    const std::optional<int> after = ink_beside(piece, piece.right + 1, piece.right + span, reach);
    const std::optional<int> before = ink_beside(piece, piece.left - span, piece.left - 1, reach);
    return after && before && std::max(*after, *before) >= 5;
  }

  // The rows the piece covers in one of its columns.
  std::pair<int, int> rows_at(const Piece& piece, int x) const {
    int top = piece.bottom;
    int bottom = piece.top;
    for (const long key : piece.pixels) {
      if (key % width_ != x) continue;
      top = std::min(top, static_cast<int>(key / width_));
      bottom = std::max(bottom, static_cast<int>(key / width_));
    }
    return {top, bottom};
  }

  // A stroke whose two ends lie on one row, at least three times as long as it is thick,
  // with a marker at most between them no taller than the sample is long.
  bool is_flat(const Piece& piece) const {
    const int width = piece.right - piece.left + 1;
    if (width < 8 || piece.bottom - piece.top + 1 > width) return false;
    const auto [left_top, left_bottom] = rows_at(piece, piece.left);
    const auto [right_top, right_bottom] = rows_at(piece, piece.right);
    const int thickness = std::max(left_bottom - left_top, right_bottom - right_top) + 1;
    return 3 * thickness <= width &&
           std::abs((left_top + left_bottom) - (right_top + right_bottom)) <= 2;
  }

  // The grey ink far from the background's in the columns from left to right within reach
  // of the piece's middle row; nothing when a pixel of the curve's colour lies there.
  std::optional<int> ink_beside(const Piece& piece, int left, int right, int reach) {
    const int middle = (piece.top + piece.bottom) / 2;
    int ink = 0;
    for (int x = left; x <= right; ++x) {
      for (int y = middle - reach; y <= middle + reach; ++y) {
        if (!inside(x, y)) continue;
        const Color colour = canvas_.pixel(x, y);
        if (is_curve_(colour)) return std::nullopt;
        if (grey(colour) && std::abs(luminance(colour) - background_) > 100) ++ink;
      }
    }
    return ink;
  }

  static bool grey(Color colour) {
    const int most = std::max({red_of(colour), green_of(colour), blue_of(colour)});
    const int least = std::min({red_of(colour), green_of(colour), blue_of(colour)});
    return most - least <= 40;
  }

  PictureCanvas& canvas_;
  const PlotFrame& frame_;
  const std::function<bool(Color)>& is_curve_;
  long width_;
  int widest_sample_;
  int background_;
  std::vector<bool> excluded_;  // per pixel of the frame's rows and columns, by y * width + x
  std::vector<bool> visited_;   // the pixels of the pieces looked at
};

}  // namespace

std::optional<PixelPoint> first_curve_pixel(PictureCanvas& canvas, const PlotFrame& frame,
                                            const std::function<bool(Color)>& is_curve) {
  return StartFinder(canvas, frame, is_curve).find();
}

std::unordered_set<long> legend_samples(PictureCanvas& canvas, const PlotFrame& frame,
                                        const std::function<bool(Color)>& is_curve) {
  return StartFinder(canvas, frame, is_curve).samples();
}

}  // namespace trazel
