#include "figure/series/marker_points.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace trazel {
namespace {

// Symbols are 3 to 20 pixels wide; an anti-aliased rim adds up to a pixel on each side.
constexpr int kSmallestSymbol = 3;
constexpr int kLargestSymbol = 24;
// A symbol's box is about as wide as high; a triangle's is the least square.
constexpr double kMostAspect = 1.4;
// Every symbol's mass spreads about as far one way as across: its second moments differ
// by less than this. A piece of a line, however short, spreads along the line.
constexpr double kMostSpread = 2.0;
constexpr int kFewestSymbols = 3;
// Blobs of the symbols' region that are neither one symbol nor a few touching ones, at
// most one for this many symbols read; more and the pixels are no repeated symbol.
constexpr int kSymbolsPerOddBlob = 4;
constexpr int kMostTouching = 3;
// How far apart, in pixels, the line through symbols may pass the middles of half of them,
// as it passes them all alike.
constexpr double kLineAgreement = 0.6;
// A depth that this share as many of a line's middle pixels hold as its commonest is the line's.
constexpr double kLineShare = 0.2;

// The frame's inside, each pixel's share of the series' colour.
struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<float> cover;
  std::vector<std::uint8_t> in;  // the series' own pixels: at least a quarter covered

  int at(int x, int y) const { return y * width + x; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

Area read_area(PictureCanvas& canvas, const PlotFrame& frame, const StrokeColour& colour) {
  Area area;
  area.left = frame.upper.x + 1;
  area.top = frame.upper.y + 1;
  area.width = frame.lower.x - area.left;
  area.height = frame.lower.y - area.top;
  const auto size = static_cast<std::size_t>(area.width) * static_cast<std::size_t>(area.height);
  area.cover.resize(size);
  area.in.resize(size);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const double c = colour.coverage(canvas.pixel(area.left + x, area.top + y));
      area.cover[area.at(x, y)] = static_cast<float>(c);
      area.in[area.at(x, y)] = c >= StrokeColour::kLeastCurve ? 1 : 0;
    }
  }
  return area;
}

struct Box {
  int x0 = 0;
  int y0 = 0;
  int x1 = -1;
  int y1 = -1;

  int width() const { return x1 - x0 + 1; }
  int height() const { return y1 - y0 + 1; }
};

// Some of the area's pixels: a blob, or the part of one thicker than the line through it.
struct Shape {
  Box box;
  std::vector<int> pixels;
  bool at_edge = false;
  bool on_line = false;  // the thick part of a blob that runs on as a line
};

// The 8-connected blobs of the pixels that `mask` takes.
std::vector<Shape> blobs_of(const Area& area, std::vector<std::uint8_t> mask) {
  std::vector<Shape> blobs;
  std::vector<int> stack;
  for (int start = 0; start < static_cast<int>(mask.size()); ++start) {
    if (mask[start] == 0) continue;
    Shape blob;
    blob.box = {start % area.width, start / area.width, start % area.width, start / area.width};
    mask[start] = 0;
    stack.push_back(start);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      blob.pixels.push_back(i);
      const int x = i % area.width;
      const int y = i / area.width;
      blob.box = {std::min(blob.box.x0, x), std::min(blob.box.y0, y), std::max(blob.box.x1, x),
                  std::max(blob.box.y1, y)};
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (!area.contains(x + dx, y + dy)) continue;
          const int j = area.at(x + dx, y + dy);
          if (mask[j] == 0) continue;
          mask[j] = 0;
          stack.push_back(j);
        }
      }
    }
    blob.at_edge = blob.box.x0 == 0 || blob.box.y0 == 0 || blob.box.x1 == area.width - 1 ||
                   blob.box.y1 == area.height - 1;
    blobs.push_back(std::move(blob));
  }
  return blobs;
}

// How deep each series pixel lies inside the series' pixels: its distance to the nearest
// other pixel, in thirds of a pixel (3 across, 4 diagonally), beyond the area counting as
// other.
std::vector<int> depths(const Area& area) {
  constexpr int kFar = 1 << 28;
  std::vector<int> depth(area.in.size());
  for (std::size_t i = 0; i < depth.size(); ++i) depth[i] = area.in[i] != 0 ? kFar : 0;
  const auto relax = [&](int x, int y, int dx, int dy, int step) {
    const int from = area.contains(x + dx, y + dy) ? depth[area.at(x + dx, y + dy)] : 0;
    int& d = depth[area.at(x, y)];
    d = std::min(d, from + step);
  };
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (depth[area.at(x, y)] == 0) continue;
      relax(x, y, -1, 0, 3);
      relax(x, y, -1, -1, 4);
      relax(x, y, 0, -1, 3);
      relax(x, y, 1, -1, 4);
    }
  }
  for (int y = area.height - 1; y >= 0; --y) {
    for (int x = area.width - 1; x >= 0; --x) {
      if (depth[area.at(x, y)] == 0) continue;
      relax(x, y, 1, 0, 3);
      relax(x, y, 1, 1, 4);
      relax(x, y, 0, 1, 3);
      relax(x, y, -1, 1, 4);
    }
  }
  return depth;
}

// How deep the blob's line is: along a stroke every pixel of its middle is as deep as its
// neighbours, so the line's depth is the commonest depth of such pixels; a symbol on the line
// has only a few, deeper. An anti-aliased stroke's middle may hold two depths, as its edge
// rows fall in or out; a fifth as many pixels as the commonest is still the line's, up to
// twice its depth, which only a symbol has.
struct LineDepth {
  int usual = 0;
  int thickest = 0;
};

LineDepth line_depth(const Area& area, const std::vector<int>& depth, const Shape& blob) {
  std::vector<int> ridge;
  ridge.reserve(blob.pixels.size());
  for (const int i : blob.pixels) {
    const int x = i % area.width;
    const int y = i / area.width;
    bool top = true;
    for (int dy = -1; dy <= 1 && top; ++dy) {
      for (int dx = -1; dx <= 1 && top; ++dx) {
        top = !area.contains(x + dx, y + dy) || depth[area.at(x + dx, y + dy)] <= depth[i];
      }
    }
    if (top) ridge.push_back(depth[i]);
  }
  std::sort(ridge.begin(), ridge.end());
  std::vector<std::pair<int, std::size_t>> held;  // a depth, how many ridge pixels have it
  for (std::size_t i = 0; i < ridge.size();) {
    std::size_t j = i;
    while (j < ridge.size() && ridge[j] == ridge[i]) ++j;
    held.emplace_back(ridge[i], j - i);
    i = j;
  }
  LineDepth line;
  std::size_t most = 0;
  for (const auto& [d, n] : held) {
    if (n > most) {
      most = n;
      line.usual = d;
    }
  }
  line.thickest = line.usual;
  for (const auto& [d, n] : held) {
    if (d < 2 * line.usual && kLineShare * static_cast<double>(most) <= static_cast<double>(n)) {
      line.thickest = std::max(line.thickest, d);
    }
  }
  return line;
}

// The parts of a blob too deep to be its line: the union of the discs that fit inside
// the blob around its pixels deeper than the line. Symbols drawn on a line keep their
// shape; the line between them goes.
std::vector<Shape> thick_parts(const Area& area, const std::vector<int>& depth, const Shape& blob) {
  const LineDepth line = line_depth(area, depth, blob);
  // Twice as deep as the line, and a pixel deeper than it ever is.
  const int least = std::max(2 * line.usual, line.thickest + 3);
  std::vector<std::uint8_t> kept(area.in.size(), 0);
  bool any = false;
  for (const int i : blob.pixels) {
    if (depth[i] < least) continue;
    any = true;
    const int x = i % area.width;
    const int y = i / area.width;
    const int reach = depth[i] / 3;
    for (int dy = -reach; dy <= reach; ++dy) {
      for (int dx = -reach; dx <= reach; ++dx) {
        if (9 * (dx * dx + dy * dy) >= depth[i] * depth[i]) continue;
        if (!area.contains(x + dx, y + dy)) continue;
        const int j = area.at(x + dx, y + dy);
        if (area.in[j] != 0) kept[j] = 1;
      }
    }
  }
  if (!any) return {};
  return blobs_of(area, std::move(kept));
}

// The coverage-weighted middle of a shape and how its mass spreads.
struct Moments {
  double mass = 0;
  double x = 0;
  double y = 0;
  double spread = 0;  // the larger second moment over the smaller
};

// Every symbol is its mirror image left to right and, but for triangles, top to bottom,
// so its middle is its data point. A triangle's is not always: R centres an equilateral
// one on its middle, matplotlib a triangle as high as wide on its box, a sixth of its
// height off its middle; the middle is what is read.
//
// An anti-aliased rim holds part of the symbol in pixels fainter than the series' own,
// so the shape's faint neighbours count too, but not the pixels of the line it is on.
std::vector<std::pair<int, double>> weights_of(const Area& area, const Shape& shape) {
  std::vector<std::pair<int, double>> weights;
  weights.reserve(shape.pixels.size());
  for (const int i : shape.pixels) weights.emplace_back(i, area.cover[i]);
  for (int y = shape.box.y0 - 1; y <= shape.box.y1 + 1; ++y) {
    for (int x = shape.box.x0 - 1; x <= shape.box.x1 + 1; ++x) {
      if (!area.contains(x, y) || area.in[area.at(x, y)] != 0) continue;
      weights.emplace_back(area.at(x, y), area.cover[area.at(x, y)]);
    }
  }
  return weights;
}

Moments moments_of(const Area& area, const Shape& shape) {
  const std::vector<std::pair<int, double>> weights = weights_of(area, shape);
  Moments m;
  for (const auto& [i, w] : weights) {
    m.mass += w;
    const int row = i / area.width;
    m.x += w * (i % area.width);
    m.y += w * row;
  }
  if (m.mass <= 0) return m;
  m.x /= m.mass;
  m.y /= m.mass;
  double xx = 0;
  double yy = 0;
  double xy = 0;
  for (const auto& [i, w] : weights) {
    const double dx = i % area.width - m.x;
    const int row = i / area.width;
    const double dy = row - m.y;
    xx += w * dx * dx;
    yy += w * dy * dy;
    xy += w * dx * dy;
  }
  const double mean = (xx + yy) / 2;
  const double half_gap = std::sqrt((xx - yy) * (xx - yy) / 4 + xy * xy);
  m.spread = mean - half_gap > 0 ? (mean + half_gap) / (mean - half_gap) : 1e9;
  return m;
}

bool symbol_like(const Area& area, const Shape& shape) {
  const int w = shape.box.width();
  const int h = shape.box.height();
  if (shape.at_edge || std::min(w, h) < kSmallestSymbol || std::max(w, h) > kLargestSymbol) {
    return false;
  }
  if (std::max(w, h) > kMostAspect * std::min(w, h)) return false;
  return moments_of(area, shape).spread < kMostSpread;
}

bool near_size(const Shape& shape, int width, int height) {
  return std::abs(shape.box.width() - width) <= 1 && std::abs(shape.box.height() - height) <= 1;
}

// The one symbol all the others are copies of: the mean coverage of the symbols of the
// common size, over their box and a pixel's rim.
struct Pattern {
  int width = 0;  // with the rim
  int height = 0;
  std::vector<double> cover;
  double energy = 0;  // the sum of the squared coverages
  double x = 0;       // its data point, from its top-left corner
  double y = 0;
  double lift = 0;  // the data point below the middle, see triangle_lift
};

// How far the symbols' data point lies below their middle (centre of mass): nothing but
// for a triangle as high as wide, which is drawn into the square every other symbol fills
// and stands for that square's middle, a sixth of its height off its own. An equilateral
// one stands for its middle, or near it. Filled or an outline, the first's mass spreads
// across three quarters of what it spreads up and down, the second's as much; every other
// symbol is its own mirror image top to bottom.
double triangle_lift(const Area& area, const std::vector<const Shape*>& shapes) {
  double off = 0;  // the middle below the box's middle
  double xx = 0;
  double yy = 0;
  double height = 0;
  for (const Shape* s : shapes) {
    const Moments m = moments_of(area, *s);
    for (const auto& [i, w] : weights_of(area, *s)) {
      const int row = i / area.width;
      xx += w * (i % area.width - m.x) * (i % area.width - m.x);
      yy += w * (row - m.y) * (row - m.y);
    }
    off += m.y - (s->box.y0 + s->box.y1) / 2.0;
    height += s->box.height();
  }
  off /= static_cast<double>(shapes.size());
  height /= static_cast<double>(shapes.size());
  const bool triangle = std::abs(off) > height / 12;
  const bool square_box = xx < std::sqrt(0.75) * yy;
  return triangle && square_box ? -off : 0;
}

Pattern pattern_of(const Area& area, const std::vector<const Shape*>& shapes, int width,
                   int height) {
  Pattern p;
  p.width = width + 2;
  p.height = height + 2;
  p.cover.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), 0.0);
  int count = 0;
  for (const Shape* s : shapes) {
    if (s->box.width() != width || s->box.height() != height) continue;
    ++count;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        const int ax = s->box.x0 - 1 + x;
        const int ay = s->box.y0 - 1 + y;
        if (area.contains(ax, ay)) p.cover[y * p.width + x] += area.cover[area.at(ax, ay)];
      }
    }
  }
  double mass = 0;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      double& c = p.cover[y * p.width + x];
      c /= count;
      mass += c;
      p.energy += c * c;
      p.x += c * x;
      p.y += c * y;
    }
  }
  p.x /= mass;
  p.y /= mass;
  p.lift = triangle_lift(area, shapes);
  p.y += p.lift;
  return p;
}

// The middle row of the one run of the series' pixels in column x within `reach` rows of row
// y, where a line crosses the column; nothing where none or several cross, or a run as long
// as `longest`, a symbol's.
std::optional<double> crossing(const Area& area, int x, double y, int reach, int longest) {
  if (x < 0 || x >= area.width) return std::nullopt;
  const int row = static_cast<int>(std::lround(y));
  int runs = 0;
  int run = 0;
  double mass = 0;
  double rows = 0;
  for (int r = std::max(0, row - reach); r <= std::min(area.height - 1, row + reach); ++r) {
    const int i = area.at(x, r);
    if (area.in[i] == 0) {
      run = 0;
      continue;
    }
    runs += run == 0 ? 1 : 0;
    if (++run >= longest) return std::nullopt;
    mass += area.cover[i];
    rows += area.cover[i] * r;
  }
  if (runs != 1) return std::nullopt;
  return rows / mass;
}

// The row where the line through a symbol passes its middle: each side's line, from where
// it crosses two columns a symbol's width and twice that away, carried on to the middle
// along its own slope, so that a bend at the symbol is followed; nothing unless the line
// leaves the symbol both ways.
std::optional<double> line_row(const Area& area, const Shape& shape, const Moments& m) {
  const int near = shape.box.width();
  const int far = 2 * near;
  const int column = static_cast<int>(std::lround(m.x));
  const auto at = [&](int dx) {
    return crossing(area, column + dx, m.y, 2 * far, shape.box.height());
  };
  const std::optional<double> left_near = at(-near);
  const std::optional<double> left_far = at(-far);
  const std::optional<double> right_near = at(near);
  const std::optional<double> right_far = at(far);
  if (!left_near || !left_far || !right_near || !right_far) return std::nullopt;
  const double off = m.x - column;
  const double left = *left_near + (*left_near - *left_far) * (near + off) / (far - near);
  const double right = *right_near + (*right_near - *right_far) * (near - off) / (far - near);
  return (left + right) / 2;
}

// The symbols' data points lie on the line drawn through them: how far below their middles
// it passes, when it passes all alike (within kLineAgreement) and a twelfth of their height
// or more off, as a triangle drawn in a square stands for the square's middle, or no lift
// when it passes through them; nothing when no line runs through three.
std::optional<double> lift_from_line(const Area& area, const std::vector<const Shape*>& symbols,
                                     int height) {
  std::vector<double> offs;
  for (const Shape* s : symbols) {
    const Moments m = moments_of(area, *s);
    const std::optional<double> row = line_row(area, *s, m);
    if (row) offs.push_back(*row - m.y);
  }
  if (offs.size() < static_cast<std::size_t>(kFewestSymbols)) return std::nullopt;
  std::sort(offs.begin(), offs.end());
  const double low = offs[offs.size() / 4];
  const double high = offs[offs.size() * 3 / 4];
  if (high - low > kLineAgreement) return std::nullopt;
  const double median = offs[offs.size() / 2];
  return std::abs(median) * 12 >= height ? median : 0.0;
}

// Touching symbols, found one by one where the pattern takes the most of what is left of
// them; nothing when the blob is not a few copies of the pattern.
std::vector<MarkerCentre> split(const Area& area, const Shape& shape, const Pattern& pattern) {
  // What is left of the blob, over its box and the reach of the pattern around it.
  const int margin = std::max(pattern.width, pattern.height);
  const int left = shape.box.x0 - margin;
  const int top = shape.box.y0 - margin;
  const int width = shape.box.width() + 2 * margin;
  const int height = shape.box.height() + 2 * margin;
  std::vector<double> rest(static_cast<std::size_t>(width * height), 0.0);
  const auto put = [&](int i) {
    rest[(i / area.width - top) * width + (i % area.width - left)] = area.cover[i];
  };
  for (const int i : shape.pixels) put(i);
  for (int y = shape.box.y0 - 1; y <= shape.box.y1 + 1; ++y) {
    for (int x = shape.box.x0 - 1; x <= shape.box.x1 + 1; ++x) {
      if (area.contains(x, y) && area.in[area.at(x, y)] == 0) put(area.at(x, y));
    }
  }
  // How much closer the rest comes to nothing with the pattern taken away at (ox, oy).
  const auto gain = [&](int ox, int oy) {
    double g = 0;
    for (int y = 0; y < pattern.height; ++y) {
      for (int x = 0; x < pattern.width; ++x) {
        const double t = pattern.cover[y * pattern.width + x];
        const double r = rest[(oy + y) * width + (ox + x)];
        g += 2 * r * t - t * t;
      }
    }
    return g;
  };
  // The vertex of the parabola through three gains, as a shift from the middle one.
  const auto peak = [](double before, double at, double after) {
    const double curve = before - 2 * at + after;
    return curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0.0;
  };
  std::vector<MarkerCentre> centres;
  for (int n = 0; n < kMostTouching; ++n) {
    int best_x = 0;
    int best_y = 0;
    double best = -1e300;
    for (int oy = 1; oy + pattern.height < height; ++oy) {
      for (int ox = 1; ox + pattern.width < width; ++ox) {
        const double g = gain(ox, oy);
        if (g > best) {
          best = g;
          best_x = ox;
          best_y = oy;
        }
      }
    }
    if (best < 0.5 * pattern.energy) break;
    const double dx = peak(gain(best_x - 1, best_y), best, gain(best_x + 1, best_y));
    const double dy = peak(gain(best_x, best_y - 1), best, gain(best_x, best_y + 1));
    centres.push_back({left + best_x + pattern.x + dx, top + best_y + pattern.y + dy});
    for (int y = 0; y < pattern.height; ++y) {
      for (int x = 0; x < pattern.width; ++x) {
        double& r = rest[(best_y + y) * width + (best_x + x)];
        r = std::max(0.0, r - pattern.cover[y * pattern.width + x]);
      }
    }
  }
  double left_over = 0;
  for (const double r : rest) {
    if (r >= StrokeColour::kLeastCurve) left_over += r;
  }
  double mass = 0;
  for (const double c : pattern.cover) mass += c;
  if (centres.size() < 2 || left_over > 0.25 * mass) return {};
  return centres;
}

}  // namespace

std::optional<MarkerReading> read_markers(PictureCanvas& canvas, const PlotFrame& frame,
                                          const StrokeColour& colour) {
  if (!frame.has_inside()) return std::nullopt;
  const Area area = read_area(canvas, frame, colour);
  const std::vector<int> depth = depths(area);

  // What may be symbols: the small blobs, and the thick parts of the larger ones.
  std::vector<Shape> shapes;
  for (Shape& blob : blobs_of(area, area.in)) {
    const bool small = blob.box.width() <= kLargestSymbol && blob.box.height() <= kLargestSymbol;
    std::vector<Shape> parts = small ? std::vector<Shape>{} : thick_parts(area, depth, blob);
    if (parts.empty()) {
      shapes.push_back(std::move(blob));
    } else {
      for (Shape& part : parts) {
        part.on_line = true;
        shapes.push_back(std::move(part));
      }
    }
  }

  // The common size: the box that most symbol-like shapes have, give or take a pixel.
  std::vector<const Shape*> alike;
  for (const Shape& s : shapes) {
    if (symbol_like(area, s)) alike.push_back(&s);
  }
  int width = 0;
  int height = 0;
  std::size_t most = 0;
  for (const Shape* s : alike) {
    const auto n = static_cast<std::size_t>(std::count_if(alike.begin(), alike.end(), [&](auto* o) {
      return near_size(*o, s->box.width(), s->box.height());
    }));
    if (n > most) {
      most = n;
      width = s->box.width();
      height = s->box.height();
    }
  }
  if (most < static_cast<std::size_t>(kFewestSymbols)) return std::nullopt;
  std::vector<const Shape*> members;
  for (const Shape* s : alike) {
    if (near_size(*s, width, height)) members.push_back(s);
  }
  const Pattern pattern = pattern_of(area, members, width, height);

  std::vector<const Shape*> lone;
  for (const Shape& s : shapes) {
    if (!s.at_edge && near_size(s, width, height)) lone.push_back(&s);
  }
  const double lift = lift_from_line(area, lone, height).value_or(pattern.lift);

  MarkerReading reading;
  std::vector<int> widths;
  int odd = 0;
  bool odd_on_line = false;
  std::size_t read_on_line = 0;
  const auto doubt = [&](const Shape& s) {
    ++odd;
    odd_on_line = odd_on_line || s.on_line;
  };
  for (const Shape& s : shapes) {
    if (s.at_edge) continue;  // a symbol cut by the frame has lost its middle
    const int w = s.box.width();
    const int h = s.box.height();
    if (near_size(s, width, height)) {
      const Moments m = moments_of(area, s);
      if (m.spread >= kMostSpread) {
        doubt(s);
        continue;
      }
      reading.centres.push_back({area.left + m.x, area.top + m.y + lift});
      widths.push_back(w);
      read_on_line += s.on_line ? 1 : 0;
    } else if (w < width - 1 || h < height - 1) {
      // A speck, or the end of a line, or a symbol mostly hidden: nothing sure.
      if (std::min(w, h) * 2 > std::min(width, height) && symbol_like(area, s)) doubt(s);
    } else if (w <= kMostTouching * width + 1 && h <= kMostTouching * height + 1) {
      const std::vector<MarkerCentre> touching = split(area, s, pattern);
      if (touching.empty()) doubt(s);
      for (const MarkerCentre& c : touching) {
        reading.centres.push_back({area.left + c.x, area.top + c.y});
      }
    }
    // Larger still, with nothing thicker than its stroke: a line.
  }
  // A line through the symbols holds their data points too: where one on it is not read,
  // the line is. A line that only crosses a few, fitted to them, does not.
  const bool through = 2 * read_on_line >= reading.centres.size();
  if (reading.centres.size() < static_cast<std::size_t>(kFewestSymbols) ||
      (odd_on_line && through) ||
      odd * kSymbolsPerOddBlob > static_cast<int>(reading.centres.size())) {
    return std::nullopt;
  }
  std::sort(widths.begin(), widths.end());
  reading.size = widths.empty() ? width : widths[widths.size() / 2];
  std::sort(reading.centres.begin(), reading.centres.end(),
            [](const MarkerCentre& a, const MarkerCentre& b) {
              return a.x != b.x ? a.x < b.x : a.y < b.y;
            });
  return reading;
}

}  // namespace trazel
