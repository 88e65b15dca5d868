#include "figure/series/series_colours.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <utility>

#include "figure/series/stroke_colour.h"
#include "figure/series/ycc.h"

namespace trazel {
namespace {

// Closer to the background than this, in any channel, a pixel is background or its noise.
constexpr int kInk = 16;
// A row or column that one colour and its blends cover for this share is a drawn line.
constexpr double kLineShare = 0.25;
constexpr std::size_t kQuarters = 4;
// How far off a series' blend line its pixels may lie, in StrokeColour's percent.
constexpr double kTolerance = 10;
// A seed for a group: far enough from the background to be a stroke's core.
constexpr double kSeedDistance = 40;
// The most frequent colours tried as a group's seed each time.
constexpr std::size_t kSeeds = 32;
// A stroke's core: the pixels within a tenth of the farthest fiftieth of them.
constexpr long kFarthest = 50;
constexpr double kCoreShare = 0.9;
// Fewer pixels than this are a speck.
constexpr long kSpeck = 24;
constexpr std::size_t kMostGroups = 32;
// A group whose pixels lie against another's for this share is that one's blends.
constexpr double kFringeShare = 0.5;
// Colours this close (channel units) are one colour rounded two ways.
constexpr double kNearColours = 24;
// A curve's piece reaches across this share of the area's width or height.
constexpr double kLongPiece = 0.1;
// A piece this close to the area's edge may be a tick mark drawn from the frame.
constexpr int kEdgeMargin = 3;
// A box's side holds pixels along this share of its length.
constexpr double kBoxSide = 0.8;
// Marker symbols: at least this many pieces, two in three alike.
constexpr std::size_t kLeastMarkers = 4;
constexpr long kLeastMarkerPixels = 6;
constexpr double kMarkerSpread = 0.2;
// A piece this share of the common piece's pixels or less is a speck.
constexpr double kSpeckShare = 4;

// Colours quantised to five bits a channel.
constexpr int kBins = 1 << 15;

int bin_of(Color c) {
  return (red_of(c) >> 3) | ((green_of(c) >> 3) << 5) | ((blue_of(c) >> 3) << 10);
}

int channel(Color c, int i) { return static_cast<int>((c >> (8 * i)) & 0xFFu); }

double distance(Color a, Color b) {
  double sum = 0;
  for (int i = 0; i < 3; ++i) {
    const double d = channel(a, i) - channel(b, i);
    sum += d * d;
  }
  return std::sqrt(sum);
}

bool is_ink(Color c, Color background) {
  for (int i = 0; i < 3; ++i) {
    if (std::abs(channel(c, i) - channel(background, i)) > kInk) return true;
  }
  return false;
}

// The colour twice as far from the background, or as far as the channels go that way: a
// line's pixels in a row are its blends, and a dotted line's dots can be fuller than most.
Color beyond(Color colour, Color background) {
  double most = 2;
  for (int i = 0; i < 3; ++i) {
    const int b = channel(background, i);
    const int d = channel(colour, i) - b;
    if (d > 0) most = std::min(most, static_cast<double>(255 - b) / d);
    if (d < 0) most = std::min(most, static_cast<double>(b) / -d);
  }
  std::array<int, 3> c{};
  for (int i = 0; i < 3; ++i) {
    const int b = channel(background, i);
    c[static_cast<std::size_t>(i)] =
        static_cast<int>(std::lround(b + most * (channel(colour, i) - b)));
  }
  return make_color(c[0], c[1], c[2]);
}

// The pixels strictly inside the frame, row by row.
struct Area {
  int left = 0;  // the picture's column of the first pixel
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<Color> colours;
  std::vector<unsigned char> looked;  // not in a left-out box
  std::vector<unsigned char> ink;     // looked at and off the background

  std::size_t at(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

Area read_area(PictureCanvas& canvas, const PlotFrame& frame, Color background,
               const std::vector<PixelBox>& left_out) {
  Area area;
  area.left = frame.upper.x + 1;
  area.top = frame.upper.y + 1;
  area.width = std::max(0, frame.lower.x - area.left);
  area.height = std::max(0, frame.lower.y - area.top);
  const std::size_t size = static_cast<std::size_t>(area.width) * area.height;
  area.colours.assign(size, background);
  area.looked.assign(size, 1);
  area.ink.assign(size, 0);
  for (const PixelBox& box : left_out) {
    for (int y = std::max(box.top, area.top); y <= std::min(box.bottom, area.top + area.height - 1);
         ++y) {
      for (int x = std::max(box.left, area.left);
           x <= std::min(box.right, area.left + area.width - 1); ++x) {
        area.looked[area.at(x - area.left, y - area.top)] = 0;
      }
    }
  }
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const std::size_t i = area.at(x, y);
      if (!area.looked[i]) continue;
      area.colours[i] = canvas.pixel(area.left + x, area.top + y);
      area.ink[i] = is_ink(area.colours[i], background) ? 1 : 0;
    }
  }
  return area;
}

// Marks in `line` the pixels of every row (or column) that one colour and its blends cover
// for kLineShare of it: a gridline, solid, dashed or dotted, a reference line, the frame's
// anti-aliased inner edge. The row's most common colour is taken as the line's.
void mark_lines(const Area& area, Color background, bool rows, std::vector<int>& tally,
                std::vector<unsigned char>& line) {
  const int lines = rows ? area.height : area.width;
  const int along = rows ? area.width : area.height;
  const auto index = [&](int l, int a) { return rows ? area.at(a, l) : area.at(l, a); };
  for (int l = 0; l < lines; ++l) {
    int looked = 0;
    int most = 0;
    Color common = background;
    for (int a = 0; a < along; ++a) {
      const std::size_t i = index(l, a);
      looked += area.looked[i];
      if (!area.ink[i]) continue;
      const int count = ++tally[static_cast<std::size_t>(bin_of(area.colours[i]))];
      if (count > most) {
        most = count;
        common = area.colours[i];
      }
    }
    for (int a = 0; a < along; ++a) {
      const std::size_t i = index(l, a);
      if (area.ink[i]) tally[static_cast<std::size_t>(bin_of(area.colours[i]))] = 0;
    }
    if (most == 0 || most < kLineShare * looked * 0.25) continue;
    const StrokeColour colour(beyond(common, background), background, kTolerance);
    // A line runs across the whole area, dotted or not; a series that is flat for a stretch
    // covers as much of a row but in one part of it, so each quarter is counted apart.
    std::array<int, kQuarters> covered{};
    std::array<int, kQuarters> looked_in{};
    for (int a = 0; a < along; ++a) {
      const std::size_t i = index(l, a);
      const auto quarter = static_cast<std::size_t>(a * kQuarters / along);
      looked_in[quarter] += area.looked[i];
      if (area.ink[i] && colour.coverage(area.colours[i]) > 0) ++covered[quarter];
    }
    bool across = true;
    for (std::size_t q = 0; q < kQuarters; ++q) {
      across = across && covered[q] >= kLineShare * looked_in[q];
    }
    if (!across) continue;
    for (int a = 0; a < along; ++a) {
      const std::size_t i = index(l, a);
      if (area.ink[i] && colour.coverage(area.colours[i]) > 0) line[i] = 1;
    }
  }
}

void leave_out_lines(Area& area, Color background) {
  std::vector<int> tally(kBins, 0);
  std::vector<unsigned char> line(area.ink.size(), 0);
  mark_lines(area, background, true, tally, line);
  mark_lines(area, background, false, tally, line);
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i]) area.ink[i] = 0;
  }
}

struct Bin {
  long count = 0;
  Color mean = kBlack;
  int group = -1;
};

// The ink's colours by quantised bin, and the ink pixels' colours ordered by bin, so that
// the pixels of any set of bins are at hand without a pass over the area.
struct Histogram {
  std::vector<Bin> bins;
  std::vector<int> used;           // bins with pixels, most pixels first
  std::vector<std::size_t> first;  // where each bin's pixels start in `colours`
  std::vector<Color> colours;
};

Histogram histogram_of(const Area& area) {
  Histogram h;
  h.bins.resize(kBins);
  std::vector<std::array<long, 3>> sums(kBins, {0, 0, 0});
  for (std::size_t i = 0; i < area.ink.size(); ++i) {
    if (!area.ink[i]) continue;
    const Color c = area.colours[i];
    const auto b = static_cast<std::size_t>(bin_of(c));
    ++h.bins[b].count;
    for (int k = 0; k < 3; ++k) sums[b][static_cast<std::size_t>(k)] += channel(c, k);
  }
  h.first.assign(kBins + 1, 0);
  for (std::size_t b = 0; b < kBins; ++b) {
    h.first[b + 1] = h.first[b] + static_cast<std::size_t>(h.bins[b].count);
    const long n = h.bins[b].count;
    if (n == 0) continue;
    h.used.push_back(static_cast<int>(b));
    const auto mean = [&](std::size_t k) { return static_cast<int>((sums[b][k] + n / 2) / n); };
    h.bins[b].mean = make_color(mean(0), mean(1), mean(2));
  }
  std::stable_sort(h.used.begin(), h.used.end(), [&](int a, int b) {
    return h.bins[static_cast<std::size_t>(a)].count > h.bins[static_cast<std::size_t>(b)].count;
  });
  h.colours.resize(h.first[kBins]);
  std::vector<std::size_t> next(h.first.begin(), h.first.end() - 1);
  for (std::size_t i = 0; i < area.ink.size(); ++i) {
    if (area.ink[i])
      h.colours[next[static_cast<std::size_t>(bin_of(area.colours[i]))]++] = area.colours[i];
  }
  return h;
}

// How many ungrouped pixels are blends of `colour` with the background.
long support(const Histogram& h, const StrokeColour& colour) {
  long sum = 0;
  for (const int b : h.used) {
    const Bin& bin = h.bins[static_cast<std::size_t>(b)];
    if (bin.group < 0 && colour.coverage(bin.mean) > 0) sum += bin.count;
  }
  return sum;
}

// The most common of the colours, or where a lossy copy leaves none common, each channel's
// median.
Color most_common(std::vector<Color> colours, Color none) {
  if (colours.empty()) return none;
  std::sort(colours.begin(), colours.end());
  Color mode = colours.front();
  std::size_t most = 0;
  for (std::size_t i = 0; i < colours.size();) {
    std::size_t j = i;
    while (j < colours.size() && colours[j] == colours[i]) ++j;
    if (j - i > most) {
      most = j - i;
      mode = colours[i];
    }
    i = j;
  }
  if (most * 4 >= colours.size()) return mode;
  std::array<int, 3> median{};
  std::vector<int> values(colours.size());
  for (int k = 0; k < 3; ++k) {
    for (std::size_t i = 0; i < colours.size(); ++i) values[i] = channel(colours[i], k);
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                     values.end());
    median[static_cast<std::size_t>(k)] = values[values.size() / 2];
  }
  return make_color(median[0], median[1], median[2]);
}

// The pixels of the ungrouped bins on the seed's line that lie farthest along it, where the
// stroke's core is: within a tenth of the share that a few of them reach, as one or two
// noisy ones beyond it are no core.
std::vector<Color> farthest_pixels(const Histogram& h, const StrokeColour& line) {
  std::vector<std::pair<double, int>> shares;  // a bin's share of the line's colour, the bin
  long total = 0;
  for (const int b : h.used) {
    const Bin& bin = h.bins[static_cast<std::size_t>(b)];
    const double share = line.coverage(bin.mean);
    if (bin.group >= 0 || share <= 0) continue;
    shares.emplace_back(share, b);
    total += bin.count;
  }
  std::sort(shares.begin(), shares.end(), std::greater<>());
  long seen = 0;
  double far = 0;
  for (const auto& [share, b] : shares) {
    seen += h.bins[static_cast<std::size_t>(b)].count;
    far = share;
    if (kFarthest * seen >= total) break;
  }
  std::vector<Color> core;
  for (const auto& [share, b] : shares) {
    if (share < kCoreShare * far) break;
    const auto bi = static_cast<std::size_t>(b);
    core.insert(core.end(), h.colours.begin() + static_cast<long>(h.first[bi]),
                h.colours.begin() + static_cast<long>(h.first[bi + 1]));
  }
  return core;
}

// Puts every ungrouped bin that is a blend of `full` into the group.
void take_blends(Histogram& h, int group, Color full, Color background) {
  const StrokeColour blends(full, background, kTolerance);
  for (const int b : h.used) {
    Bin& bin = h.bins[static_cast<std::size_t>(b)];
    if (bin.group < 0 && blends.coverage(bin.mean) > 0) bin.group = group;
  }
}

// Groups the bins, one series' colour and its blends a group: the seed that most pixels are
// blends of, among the most common colours far from the background; the most common colour
// of the farthest pixels on its line, which runs on past it as a thin stroke's core may be
// fuller than its commonest colours; and every blend of that colour.
std::vector<Color> group_colours(Histogram& h, Color background) {
  std::vector<Color> groups;
  while (groups.size() < kMostGroups) {
    long best = 0;
    Color seed = background;
    std::size_t tried = 0;
    for (const int b : h.used) {
      const Bin& bin = h.bins[static_cast<std::size_t>(b)];
      if (bin.group >= 0 || distance(bin.mean, background) < kSeedDistance) continue;
      if (++tried > kSeeds) break;
      const long s = support(h, StrokeColour(bin.mean, background, kTolerance));
      if (s > best) {
        best = s;
        seed = bin.mean;
      }
    }
    if (best < kSpeck) break;
    const StrokeColour line(beyond(seed, background), background, kTolerance);
    const Color full = most_common(farthest_pixels(h, line), seed);
    const int group = static_cast<int>(groups.size());
    h.bins[static_cast<std::size_t>(bin_of(seed))].group = group;
    take_blends(h, group, full, background);
    groups.push_back(full);
  }
  return groups;
}

// Each ink pixel's group, or kNoGroup; a byte a pixel, as the area may be large.
using Labels = std::vector<std::uint8_t>;
constexpr std::uint8_t kNoGroup = 0xFF;

Labels label_pixels(const Area& area, const Histogram& h) {
  Labels label(area.ink.size(), kNoGroup);
  for (std::size_t i = 0; i < label.size(); ++i) {
    if (!area.ink[i]) continue;
    const int group = h.bins[static_cast<std::size_t>(bin_of(area.colours[i]))].group;
    if (group >= 0) label[i] = static_cast<std::uint8_t>(group);
  }
  return label;
}

// One connected piece of a group's pixels.
struct Piece {
  long pixels = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool at_edge = false;
  bool box = false;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// A legend's or a note's frame: pixels along nearly all of each of its four sides, or the
// area's edge there, as a legend in a corner has the frame for two of its sides.
bool is_box(const Area& area, const std::vector<std::size_t>& pixels, const Piece& p) {
  if (p.width() <= 2 * kEdgeMargin || p.height() <= 2 * kEdgeMargin) return false;
  std::vector<unsigned char> top(static_cast<std::size_t>(p.width()), p.top < kEdgeMargin);
  std::vector<unsigned char> bottom(top.size(), p.bottom >= area.height - kEdgeMargin);
  std::vector<unsigned char> left(static_cast<std::size_t>(p.height()), p.left < kEdgeMargin);
  std::vector<unsigned char> right(left.size(), p.right >= area.width - kEdgeMargin);
  for (const std::size_t i : pixels) {
    const int x = static_cast<int>(i % static_cast<std::size_t>(area.width));
    const int y = static_cast<int>(i / static_cast<std::size_t>(area.width));
    const auto col = static_cast<std::size_t>(x - p.left);
    const auto row = static_cast<std::size_t>(y - p.top);
    if (y < p.top + kEdgeMargin) top[col] = 1;
    if (y > p.bottom - kEdgeMargin) bottom[col] = 1;
    if (x < p.left + kEdgeMargin) left[row] = 1;
    if (x > p.right - kEdgeMargin) right[row] = 1;
  }
  const auto held = [](const std::vector<unsigned char>& side) {
    return std::count(side.begin(), side.end(), 1) >= kBoxSide * static_cast<double>(side.size());
  };
  return held(top) && held(bottom) && held(left) && held(right);
}

// The 8-connected pieces of each group, by group.
std::vector<std::vector<Piece>> pieces_of(const Area& area, const Labels& label,
                                          std::size_t groups) {
  std::vector<std::vector<Piece>> pieces(groups);
  std::vector<unsigned char> seen(label.size(), 0);
  std::vector<std::size_t> pixels;
  for (std::size_t start = 0; start < label.size(); ++start) {
    if (label[start] == kNoGroup || seen[start]) continue;
    const int group = label[start];
    pixels.clear();
    pixels.push_back(start);
    seen[start] = 1;
    Piece p;
    p.left = p.right = static_cast<int>(start % static_cast<std::size_t>(area.width));
    p.top = p.bottom = static_cast<int>(start / static_cast<std::size_t>(area.width));
    for (std::size_t k = 0; k < pixels.size(); ++k) {
      const int x = static_cast<int>(pixels[k] % static_cast<std::size_t>(area.width));
      const int y = static_cast<int>(pixels[k] / static_cast<std::size_t>(area.width));
      p.left = std::min(p.left, x);
      p.right = std::max(p.right, x);
      p.top = std::min(p.top, y);
      p.bottom = std::max(p.bottom, y);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= area.width || ny >= area.height) continue;
          const std::size_t n = area.at(nx, ny);
          if (seen[n] || label[n] != group) continue;
          seen[n] = 1;
          pixels.push_back(n);
        }
      }
    }
    p.pixels = static_cast<long>(pixels.size());
    p.at_edge = p.left < kEdgeMargin || p.top < kEdgeMargin ||
                p.right >= area.width - kEdgeMargin || p.bottom >= area.height - kEdgeMargin;
    p.box = is_box(area, pixels, p);
    pieces[static_cast<std::size_t>(group)].push_back(p);
  }
  return pieces;
}

// A piece of a curve: across a tenth of the area, not one straight row or column (its
// extent across no more than its thickness), not a box.
bool is_curve_piece(const Area& area, const Piece& p) {
  const bool wide = p.width() >= kLongPiece * area.width;
  const bool tall = p.height() >= kLongPiece * area.height;
  if (!wide && !tall) return false;
  const bool flat = p.width() >= p.height() ? p.height() <= p.pixels / p.width() + 2
                                            : p.width() <= p.pixels / p.height() + 2;
  return !flat && !p.box;
}

long median_of(std::vector<long> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

bool near(long value, long median, double share) {
  return std::abs(value - median) <= std::max(1.0, share * static_cast<double>(median));
}

// Marker symbols: small pieces off the edges, two in three of one size, spread over a fifth
// of the area one way and more than one symbol's size the other. Text's glyphs differ in
// size; what a gridline or a row of ticks leaves lies in one row or column.
struct PieceSize {
  long pixels = 0;
  long width = 0;
  long height = 0;
};

PieceSize median_size(const std::vector<const Piece*>& pieces) {
  std::vector<long> counts;
  std::vector<long> widths;
  std::vector<long> heights;
  counts.reserve(pieces.size());
  widths.reserve(pieces.size());
  heights.reserve(pieces.size());
  for (const Piece* p : pieces) {
    counts.push_back(p->pixels);
    widths.push_back(p->width());
    heights.push_back(p->height());
  }
  return {median_of(counts), median_of(widths), median_of(heights)};
}

bool are_markers(const Area& area, const std::vector<Piece>& pieces) {
  std::vector<const Piece*> small;
  for (const Piece& p : pieces) {
    if (!p.at_edge && p.pixels >= kLeastMarkerPixels && !is_curve_piece(area, p))
      small.push_back(&p);
  }
  if (small.size() < kLeastMarkers) return false;
  // What a lossy copy leaves of the colour by other series' symbols are specks, not shapes
  // of a size of their own.
  std::erase_if(small, [&, usual = median_size(small)](const Piece* p) {
    return kSpeckShare * static_cast<double>(p->pixels) < static_cast<double>(usual.pixels);
  });
  if (small.size() < kLeastMarkers) return false;
  const PieceSize usual = median_size(small);
  const long count = usual.pixels;
  const long width = usual.width;
  const long height = usual.height;
  int alike = 0;
  double left = area.width;
  double right = 0;
  double top = area.height;
  double bottom = 0;
  for (const Piece* p : small) {
    if (!near(p->pixels, count, 0.3) || !near(p->width(), width, 0.25) ||
        !near(p->height(), height, 0.25))
      continue;
    ++alike;
    const double x = (p->left + p->right) / 2.0;
    const double y = (p->top + p->bottom) / 2.0;
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  if (3 * alike < 2 * static_cast<int>(small.size())) return false;
  const double across = right - left;
  const double down = bottom - top;
  return (across >= kMarkerSpread * area.width && down >= 2.0 * height) ||
         (down >= kMarkerSpread * area.height && across >= 2.0 * width);
}

// Whether two in three of the pieces lie each around one of the symbols, no more than twice
// its size: what a lossy copy's ringing leaves around each symbol, in a colour of its own.
bool around_symbols(const std::vector<Piece>& pieces, const std::vector<Piece>& symbols) {
  int shapes = 0;
  int around = 0;
  for (const Piece& p : pieces) {
    if (p.pixels < kLeastMarkerPixels) continue;
    ++shapes;
    around += std::any_of(symbols.begin(), symbols.end(), [&](const Piece& s) {
      return s.left >= p.left && s.right <= p.right && s.top >= p.top && s.bottom <= p.bottom &&
             2 * s.width() >= p.width() && 2 * s.height() >= p.height();
    });
  }
  return shapes > 0 && 3 * around >= 2 * shapes;
}

// Joins each group whose pixels mostly lie against those of another group to the one of
// those it touches most that is farther from the background, or its ink unwashed (washed_ink),
// or of nearly its colour and more pixels, or markers of more pixels: the blends of two crossing
// strokes, the hue and the halo JPEG smears off a stroke or a symbol, a core rounded off its
// colour; and each group that touches markers whose ink it is, as a lossy copy washes it
// (washed_ink), or that lies around them: a line drawn through them, a ring. Two lines of such
// colours (a palette's red and brown) stay apart, and markers are no other group's fringe. Gives
// each group's pixels, its joined ones included; markers washed take the unwashed ink joined to
// them as their colour.
std::vector<long> join_fringes(const Area& area, Labels& label, std::vector<Color>& colours,
                               const std::vector<bool>& markers,
                               const std::vector<std::vector<Piece>>& pieces, Color background) {
  const std::size_t groups = colours.size();
  std::vector<long> pixels(groups, 0);
  std::vector<long> touches(groups * groups, 0);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int a = label[area.at(x, y)];
      if (a == kNoGroup) continue;
      const auto ga = static_cast<std::size_t>(a);
      ++pixels[ga];
      std::array<int, 8> seen{};
      const auto first = seen.begin();
      auto last = seen.begin();
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= area.width || ny >= area.height) continue;
          const int b = label[area.at(nx, ny)];
          if (b == kNoGroup || b == a || std::find(first, last, b) != last) continue;
          *last++ = b;
          ++touches[ga * groups + static_cast<std::size_t>(b)];
        }
      }
    }
  }
  std::vector<double> far(groups);
  for (std::size_t g = 0; g < groups; ++g) far[g] = distance(colours[g], background);
  std::vector<std::size_t> host(groups);
  std::iota(host.begin(), host.end(), 0);
  const auto root = [&](std::size_t g) {
    while (host[g] != g) g = host[g];
    return g;
  };
  std::vector<std::size_t> order(host);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return far[a] < far[b]; });
  for (const std::size_t a : order) {
    std::size_t best = a;
    std::size_t washed_of = a;
    long touched = 0;
    for (std::size_t b = 0; b < groups; ++b) {
      const long t = touches[a * groups + b];
      if (t == 0 || root(b) == a) continue;
      const bool washed = washed_ink(colours[a], colours[b], background);
      // A lossy copy's thin line through its own ink's markers.
      if (washed && markers[b]) washed_of = b;
      if (markers[b] && around_symbols(pieces[a], pieces[b])) washed_of = b;
      // JPEG's ringing leaves a darker and a lighter ring around each symbol: the symbols are
      // the series, the rings their fringe.
      if (markers[a] && !markers[b] && pixels[a] > pixels[b]) continue;
      const bool rings = markers[b] && !markers[a] && pixels[b] > pixels[a];
      const bool fuller =
          far[b] > far[a] || washed || rings ||
          (pixels[b] > pixels[a] && distance(colours[a], colours[b]) <= kNearColours);
      if (!fuller) continue;
      touched += t;
      if (best == a || t > touches[a * groups + best]) best = b;
    }
    if (washed_of != a) {
      host[a] = washed_of;
    } else if (touched >= kFringeShare * pixels[a]) {
      host[a] = best;
    }
  }
  std::vector<long> joined(groups, 0);
  for (std::size_t g = 0; g < groups; ++g) joined[root(g)] += pixels[g];
  // Small symbols that a lossy copy washed keep their unwashed ink in a few pixels only.
  std::vector<long> unwashed(groups, 0);
  const std::vector<Color> own = colours;
  for (std::size_t g = 0; g < groups; ++g) {
    const std::size_t r = root(g);
    if (r == g || !markers[r] || pixels[g] <= unwashed[r]) continue;
    if (!washed_ink(own[r], own[g], background)) continue;
    unwashed[r] = pixels[g];
    colours[r] = own[g];
  }
  for (std::uint8_t& l : label) {
    if (l != kNoGroup) l = static_cast<std::uint8_t>(root(l));
  }
  return joined;
}

// The colour a lossy copy washed out of a thin stroke, from the stroke and the pixels around
// it. JPEG keeps each pixel's luma but spreads the chroma over its neighbours, so a blend of one
// colour keeps the ratio of its chroma to its luma's difference from the background's over the
// stroke and its surroundings taken together, not in each pixel: the stroke's own pixels show
// less of it. The colour is the fullest pixels' luma with the chroma that ratio gives it, where
// that holds more chroma than `colour`; else `colour`, as a lossless picture's blends keep the
// ratio in each pixel.
Color unwashed(const Area& area, const Labels& label, std::uint8_t group, Color colour,
               Color background) {
  constexpr int kAround = 2;  // rows and columns about the stroke its chroma spreads over
  const Ycc own = offset(colour, background);
  if (own.luma == 0) return colour;
  // How far each of the stroke's pixels lies from the background's luma towards the colour's.
  const double towards = own.luma < 0 ? -1 : 1;
  std::vector<unsigned char> around(label.size(), 0);
  std::vector<double> depths;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (label[area.at(x, y)] != group) continue;
      depths.push_back(towards * offset(area.colours[area.at(x, y)], background).luma);
      for (int dy = -kAround; dy <= kAround; ++dy) {
        for (int dx = -kAround; dx <= kAround; ++dx) {
          const int nx = x + dx;
          const int ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= area.width || ny >= area.height) continue;
          const std::size_t n = area.at(nx, ny);
          around[n] = area.looked[n];
        }
      }
    }
  }
  Ycc sum;
  for (std::size_t i = 0; i < around.size(); ++i) {
    if (!around[i]) continue;
    const Ycc off = offset(area.colours[i], background);
    sum.luma += off.luma;
    sum.blue += off.blue;
    sum.red += off.red;
  }
  if (depths.empty() || towards * sum.luma <= 0) return colour;
  // The depth the fullest fiftieth of the stroke's pixels reach.
  const auto fullest = depths.begin() + static_cast<long>(depths.size() / kFarthest);
  std::nth_element(depths.begin(), fullest, depths.end(), std::greater<>());
  const double luma = towards * std::max(*fullest, towards * own.luma);
  const double blue = sum.blue / sum.luma * luma;
  const double red = sum.red / sum.luma * luma;
  // Less chroma than kInk beyond the colour's own is what rounding and the neighbours of other
  // inks give a lossless picture.
  if (std::hypot(blue, red) <= std::hypot(own.blue, own.red) * luma / own.luma + kInk) {
    return colour;
  }
  const auto channel_of = [](double value) {
    return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0)));
  };
  const Ycc base = offset(background, kBlack);
  const double y = base.luma + luma;
  const double cb = base.blue + blue;
  const double cr = base.red + red;
  return make_color(channel_of(y + 1.402 * cr), channel_of(y - 0.344136 * cb - 0.714136 * cr),
                    channel_of(y + 1.772 * cb));
}

}  // namespace

std::vector<SeriesColour> series_colours(PictureCanvas& canvas, const PlotFrame& frame,
                                         Color background, const std::vector<PixelBox>& left_out) {
  std::vector<SeriesColour> found;
  if (!frame.has_inside()) return found;
  Area area = read_area(canvas, frame, background, left_out);
  leave_out_lines(area, background);
  Histogram h = histogram_of(area);
  std::vector<Color> groups = group_colours(h, background);
  Labels label = label_pixels(area, h);
  std::vector<bool> markers(groups.size());
  const std::vector<std::vector<Piece>> own_pieces = pieces_of(area, label, groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) markers[g] = are_markers(area, own_pieces[g]);
  const std::vector<long> pixels =
      join_fringes(area, label, groups, markers, own_pieces, background);
  const std::vector<std::vector<Piece>> pieces = pieces_of(area, label, groups.size());
  for (std::size_t g = 0; g < groups.size(); ++g) {
    // A colour as faint as no seed may be is what a lossy copy's ringing leaves by a stroke.
    if (pixels[g] < kSpeck || distance(groups[g], background) < kSeedDistance) continue;
    const bool curve = std::any_of(pieces[g].begin(), pieces[g].end(),
                                   [&](const Piece& p) { return is_curve_piece(area, p); });
    // Fringes that join a group of symbols may lie around another series' symbols too.
    if (curve || markers[g] || are_markers(area, pieces[g])) {
      found.push_back(
          {unwashed(area, label, static_cast<std::uint8_t>(g), groups[g], background), pixels[g]});
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const SeriesColour& a, const SeriesColour& b) {
    return a.pixels > b.pixels;
  });
  return found;
}

}  // namespace trazel
