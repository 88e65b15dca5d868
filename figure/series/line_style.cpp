#include "figure/series/line_style.h"

#include <algorithm>
#include <cmath>

namespace trazel {
namespace {

// A dashed or dotted line has many pieces; a few short strokes may be anything.
constexpr std::size_t kFewestPieces = 8;
// A piece is shorter than the frame's width over this, a solid line longer.
constexpr int kPieceShare = 8;
// A broken line's pieces are of one length and follow each other at one step, give or take
// this share (the pieces at its ends, or where it meets another line, are cut or join).
constexpr double kSlack = 0.4;
// The gaps of a broken line bridged: up to this many steps, as a piece may be lost to
// noise or join its neighbour; where the solid line crosses, whose pixels the pieces there
// join, up to a piece's longest.
constexpr double kLongestBridge = 3;
// A symbol drawn on a broken line is at least this many times as long as its pieces.
constexpr double kSymbolLength = 2;
constexpr std::uint8_t kNoLine = 255;
// While the lines are read, the broken line's symbols are owned apart.
constexpr std::uint8_t kSymbol = 3;

// Where pixels lie: their middle, and the way and the length of their longest spread.
struct Spread {
  double x = 0;
  double y = 0;
  double angle = 0;  // from the x axis, towards y
  double length = 0;
};

// A straight piece of length L spreads L * L / 12 along itself.
Spread spread_of(const std::vector<int>& pixels, int width) {
  Spread s;
  const double n = static_cast<double>(pixels.size());
  for (const int i : pixels) {
    const int column = i % width;
    const int row = i / width;
    s.x += column;
    s.y += row;
  }
  s.x /= n;
  s.y /= n;
  double xx = 0;
  double yy = 0;
  double xy = 0;
  for (const int i : pixels) {
    const int column = i % width;
    const int row = i / width;
    xx += (column - s.x) * (column - s.x);
    yy += (row - s.y) * (row - s.y);
    xy += (column - s.x) * (row - s.y);
  }
  const double mean = (xx + yy) / (2 * n);
  const double half_gap = std::sqrt((xx - yy) * (xx - yy) / 4 + xy * xy) / n;
  s.angle = 0.5 * std::atan2(2 * xy, xx - yy);
  s.length = std::sqrt(12 * (mean + half_gap)) + 1;
  return s;
}

struct Component {
  std::vector<int> pixels;  // indices into the inside
  double x = 0;             // its middle
  double y = 0;
  double length = 0;  // along its longest spread
  bool at_edge = false;
};

std::vector<Component> components_of(const std::vector<std::uint8_t>& in, int width, int height) {
  std::vector<Component> components;
  std::vector<std::uint8_t> seen(in.size(), 0);
  for (int start = 0; start < static_cast<int>(in.size()); ++start) {
    if (in[start] == 0 || seen[start] != 0) continue;
    Component c;
    seen[start] = 1;
    c.pixels.push_back(start);
    for (std::size_t next = 0; next < c.pixels.size(); ++next) {
      const int x = c.pixels[next] % width;
      const int y = c.pixels[next] / width;
      c.at_edge = c.at_edge || x == 0 || y == 0 || x == width - 1 || y == height - 1;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (x + dx < 0 || y + dy < 0 || x + dx >= width || y + dy >= height) continue;
          const int j = (y + dy) * width + x + dx;
          if (in[j] == 0 || seen[j] != 0) continue;
          seen[j] = 1;
          c.pixels.push_back(j);
        }
      }
    }
    const Spread spread = spread_of(c.pixels, width);
    c.x = spread.x;
    c.y = spread.y;
    c.length = spread.length;
    components.push_back(std::move(c));
  }
  return components;
}

double median(std::vector<double> values) {
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2),
                   values.end());
  return values[values.size() / 2];
}

// The pixels within `reach` of the way from piece a's end to piece b's: a hollow symbol on the
// line keeps its inside.
void mark_segment(std::vector<std::uint8_t>& marks, int width, const Component& a,
                  const Component& b, double reach) {
  const int height = static_cast<int>(marks.size()) / width;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double squared = dx * dx + dy * dy;
  const double gap = std::sqrt(squared);
  const double from = std::max(0.0, a.length / 2 - 1) / gap;
  const double to = std::max(from, 1 - std::max(0.0, b.length / 2 - 1) / gap);
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - reach)));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + reach)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - reach)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + reach)));
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / squared, from, to);
      if (std::hypot(x - a.x - t * dx, y - a.y - t * dy) <= reach) marks[y * width + x] = 1;
    }
  }
}

// Whether the segment from a to b meets a pixel of the line.
bool crosses(const std::vector<std::uint8_t>& owner, int width, const Component& a,
             const Component& b, std::uint8_t line) {
  const double gap = std::hypot(b.x - a.x, b.y - a.y);
  for (double t = 0; t <= gap; t += 0.5) {
    const int x = static_cast<int>(std::lround(a.x + (b.x - a.x) * t / gap));
    const int y = static_cast<int>(std::lround(a.y + (b.y - a.y) * t / gap));
    if (owner[y * width + x] == line) return true;
  }
  return false;
}

// Where the broken line crosses the solid one from piece a to b, the pieces it lost there
// joined the solid one's pixels: those along the gap that lie off the solid line's own course,
// as its pixels around the gap show it, are the broken line's.
void hand_back_crossing(std::vector<std::uint8_t>& owner, int width, const Component& a,
                        const Component& b, double reach) {
  const int height = static_cast<int>(owner.size()) / width;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double gap = std::hypot(dx, dy);
  const auto off_gap = [&](int x, int y) {
    const double t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (gap * gap), 0.0, 1.0);
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
  };
  const double mx = (a.x + b.x) / 2;
  const double my = (a.y + b.y) / 2;
  // A curving line leaves the straight way between the pieces' middles by a pixel or two.
  const double band = 2 * reach + 2;
  std::vector<int> around;
  std::vector<int> along;
  for (int y = std::max(0, static_cast<int>(my - gap));
       y < std::min(height, static_cast<int>(my + gap) + 1); ++y) {
    for (int x = std::max(0, static_cast<int>(mx - gap));
         x < std::min(width, static_cast<int>(mx + gap) + 1); ++x) {
      if (owner[y * width + x] != 1 || std::hypot(x - mx, y - my) > gap) continue;
      (off_gap(x, y) > band ? around : along).push_back(y * width + x);
    }
  }
  if (around.size() < 2) return;
  const Spread solid = spread_of(around, width);
  // The solid line's half width, from its pixels' count over the length they run.
  const double half = static_cast<double>(around.size()) / (4 * gap) + 1;
  for (const int i : along) {
    const int column = i % width;
    const int row = i / width;
    const double off = std::abs((row - solid.y) * std::cos(solid.angle) -
                                (column - solid.x) * std::sin(solid.angle));
    if (off > half) owner[i] = 2;
  }
}

// The owners with each line's faint rim its own too.
std::vector<std::uint8_t> with_rims(const std::vector<std::uint8_t>& owner,
                                    const std::vector<double>& cover, int width) {
  const int height = static_cast<int>(owner.size()) / width;
  std::vector<std::uint8_t> rimmed = owner;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (owner[y * width + x] != 0 || cover[y * width + x] <= 0) continue;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (x + dx < 0 || y + dy < 0 || x + dx >= width || y + dy >= height) continue;
          const std::uint8_t o = owner[(y + dy) * width + x + dx];
          if (o != 0) rimmed[y * width + x] = o;
        }
      }
    }
  }
  return rimmed;
}

// A broken line's pieces, left to right, the step between them and their common length.
struct Chain {
  std::vector<const Component*> pieces;
  double step = 0;
  double length = 0;

  bool is_symbol(const Component& p) const { return p.length > kSymbolLength * length; }
};

// The pieces that are a broken line: those with a neighbour within the step, two joined or cut
// ones too, and the symbols drawn on it, larger than its pieces, as near to the next piece.
// Nothing unless most of the line's pieces are alike, and they run along a good part of the
// frame, as a word's glyphs, however regular, do not.
std::optional<Chain> chain_of(const std::vector<const Component*>& pieces, double longest_piece) {
  // Each piece's step: how far its nearest neighbour lies.
  std::vector<double> steps;
  steps.reserve(pieces.size());
  for (const Component* p : pieces) {
    double nearest = 1e300;
    for (const Component* q : pieces) {
      if (q != p) nearest = std::min(nearest, std::hypot(q->x - p->x, q->y - p->y));
    }
    steps.push_back(nearest);
  }
  std::vector<double> lengths;
  lengths.reserve(pieces.size());
  for (const Component* p : pieces) lengths.push_back(p->length);
  Chain chain{{}, median(steps), median(lengths)};
  const double step = chain.step;
  const double length = chain.length;
  std::size_t regular = 0;
  std::size_t symbols = 0;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const bool symbol = chain.is_symbol(*pieces[i]);
    symbols += symbol ? 1 : 0;
    const double reach = symbol ? step + pieces[i]->length / 2 : (1 + kSlack) * step;
    if (steps[i] > reach) continue;
    chain.pieces.push_back(pieces[i]);
    const bool alike = std::abs(steps[i] - step) <= kSlack * step &&
                       std::abs(pieces[i]->length - length) <= kSlack * length;
    regular += alike ? 1 : 0;
  }
  std::sort(chain.pieces.begin(), chain.pieces.end(), [](auto* a, auto* b) { return a->x < b->x; });
  if (regular < kFewestPieces || 3 * regular < 2 * (pieces.size() - symbols) ||
      chain.pieces.back()->x - chain.pieces.front()->x < 2 * longest_piece) {
    return std::nullopt;
  }
  return chain;
}

}  // namespace

std::optional<StyledLines> split_by_style(PictureCanvas& canvas, const PlotFrame& frame,
                                          const StrokeColour& colour) {
  if (!frame.has_inside()) return std::nullopt;
  const int left = frame.upper.x + 1;
  const int top = frame.upper.y + 1;
  const int width = frame.lower.x - left;
  const int height = frame.lower.y - top;
  std::vector<double> cover(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::vector<std::uint8_t> in(cover.size());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      cover[y * width + x] = colour.coverage(canvas.pixel(left + x, top + y));
      in[y * width + x] = cover[y * width + x] >= StrokeColour::kLeastCurve ? 1 : 0;
    }
  }
  const std::vector<Component> components = components_of(in, width, height);

  const double longest_piece = static_cast<double>(width) / kPieceShare;
  std::vector<const Component*> pieces;
  std::vector<const Component*> strokes;
  for (const Component& c : components) {
    if (c.length > longest_piece) {
      strokes.push_back(&c);
    } else if (!c.at_edge) {
      pieces.push_back(&c);
    }
  }
  if (pieces.size() < kFewestPieces || strokes.empty()) return std::nullopt;
  const std::optional<Chain> chained = chain_of(pieces, longest_piece);
  if (!chained) return std::nullopt;
  const std::vector<const Component*>& chain = chained->pieces;
  const double step = chained->step;
  const bool solid =
      std::any_of(strokes.begin(), strokes.end(), [&](auto* s) { return s->length > 4 * step; });
  if (!solid) return std::nullopt;

  StyledLines lines;
  lines.frame = frame;
  lines.width = width;
  lines.styles = {LineStyle::Solid, LineStyle::Broken};
  lines.owner.assign(in.size(), 0);
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in[i] != 0) lines.owner[i] = kNoLine;
  }
  for (const Component* s : strokes) {
    for (const int i : s->pixels) lines.owner[i] = 1;
  }
  std::vector<double> thickness;
  for (const Component* p : chain) {
    for (const int i : p->pixels) lines.owner[i] = chained->is_symbol(*p) ? kSymbol : 2;
    if (!chained->is_symbol(*p))
      thickness.push_back(static_cast<double>(p->pixels.size()) / p->length);
  }
  lines.bridges.assign(2, std::vector<std::uint8_t>(in.size(), 0));
  const double reach = std::max(0.7, median(thickness) / 2);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const Component& a = *chain[i];
    const Component& b = *chain[i + 1];
    const double gap = std::hypot(b.x - a.x, b.y - a.y);
    const bool crossing = gap <= longest_piece && crosses(lines.owner, width, a, b, 1);
    if (crossing) hand_back_crossing(lines.owner, width, a, b, reach);
    if (gap <= kLongestBridge * step || crossing) {
      mark_segment(lines.bridges[1], width, a, b, reach);
    }
  }
  lines.owner = with_rims(lines.owner, cover, width);
  lines.symbols.assign(in.size(), 0);
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (lines.owner[i] != kSymbol) continue;
    lines.symbols[i] = 1;
    lines.owner[i] = 2;
  }
  return lines;
}

StyledLineCanvas::StyledLineCanvas(PictureCanvas& canvas, const StyledLines& lines,
                                   std::size_t line, const StrokeColour& colour, LineView view)
    : canvas_(canvas),
      lines_(lines),
      own_(static_cast<std::uint8_t>(line + 1)),
      colour_(colour),
      view_(view) {}

Color StyledLineCanvas::pixel(int x, int y) {
  const int ix = x - lines_.frame.upper.x - 1;
  const int iy = y - lines_.frame.upper.y - 1;
  if (ix < 0 || iy < 0 || ix >= lines_.width || y >= lines_.frame.lower.y) {
    return canvas_.pixel(x, y);
  }
  const std::size_t i = static_cast<std::size_t>(iy) * lines_.width + ix;
  if (view_ == LineView::Bridged && lines_.bridges[own_ - 1][i] != 0) return colour_.curve();
  const std::uint8_t owner = lines_.owner[i];
  const bool other = owner != 0 && owner != own_;
  const bool broken_piece =
      lines_.styles[own_ - 1] == LineStyle::Broken && lines_.symbols[i] == 0 && owner == own_;
  return other || (view_ == LineView::Symbols && broken_piece) ? colour_.background()
                                                               : canvas_.pixel(x, y);
}

}  // namespace trazel
