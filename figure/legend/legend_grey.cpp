#include "figure/legend/legend_grey.h"

#include <algorithm>
#include <cstdlib>

namespace trazel {
namespace {

// A line sample is drawn at most this thick; a glyph is taller.
constexpr int kThinLine = 4;
// A dashed or dotted sample's pieces lie at most this far apart along their row, or, with
// nothing between them, twice as far where the dashes are long.
constexpr int kDashGap = 10;
// A marker drawn at a dotted sample's end lies at most this much further from its nearest dot
// than the dots from each other.
constexpr int kMarkerGap = 2;

struct Piece {
  PixelBox box;
  std::vector<int> members;
  bool used = false;

  int width() const { return box.right - box.left + 1; }
  int height() const { return box.bottom - box.top + 1; }
  int middle() const { return (box.top + box.bottom) / 2; }
};

std::vector<Piece> ink_pieces(const LegendPixels& pixels, Color background) {
  const int fill = lightness(background);
  std::vector<Piece> pieces;
  std::vector<bool> seen(pixels.colours.size(), false);
  for (int start = 0; start < static_cast<int>(pixels.colours.size()); ++start) {
    if (seen[start] || !is_ink(pixels.colours[start], fill)) continue;
    Piece piece{
        {start % pixels.width, start / pixels.width, start % pixels.width, start / pixels.width},
        {start}};
    seen[start] = true;
    for (std::size_t next = 0; next < piece.members.size(); ++next) {
      const int x = piece.members[next] % pixels.width, y = piece.members[next] / pixels.width;
      piece.box = {std::min(piece.box.left, x), std::min(piece.box.top, y),
                   std::max(piece.box.right, x), std::max(piece.box.bottom, y)};
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          if (!pixels.contains(x + dx, y + dy)) continue;
          const int i = (y + dy) * pixels.width + x + dx;
          if (seen[i] || !is_ink(pixels.colours[i], fill)) continue;
          seen[i] = true;
          piece.members.push_back(i);
        }
      }
    }
    pieces.push_back(std::move(piece));
  }
  return pieces;
}

// A line through markers drawn as one shape: at least a quarter of its columns hold only a
// thin run across its middle row, as no word's glyphs do.
bool line_through_markers(const LegendPixels& pixels, const Piece& piece) {
  if (piece.width() < 2 * piece.height() || piece.width() < 2 * kLeastSwatchSide) return false;
  std::vector<int> count(piece.width(), 0), off_middle(piece.width(), 0);
  for (const int i : piece.members) {
    const int column = i % pixels.width - piece.box.left;
    ++count[column];
    if (std::abs(i / pixels.width - piece.middle()) > kThinLine / 2) ++off_middle[column];
  }
  int thin = 0;
  for (int c = 0; c < piece.width(); ++c) thin += count[c] <= kThinLine && off_middle[c] == 0;
  return 4 * thin >= piece.width();
}

// Whether the piece is a marker centred on the row of a line sample's piece: as wide as it is
// tall, or wider, as a letter is not.
bool on_row(const Piece& marker, const Piece& line) {
  return std::abs(marker.middle() - line.middle()) <= 1 && marker.width() >= marker.height() - 1;
}

// Whether the columns from `from` to `to` hold no ink on the rows of `rows`.
bool clear(const LegendPixels& pixels, Color background, int from, int to, const PixelBox& rows) {
  for (int x = from; x <= to; ++x) {
    for (int y = rows.top; y <= rows.bottom; ++y) {
      if (is_ink(pixels.at(x, y), lightness(background))) return false;
    }
  }
  return true;
}

int gap_between(const PixelBox& a, const PixelBox& b) {
  return std::max(a.left, b.left) - std::min(a.right, b.right) - 1;
}

// The core of the pieces' pixels by their contrast with the background.
Color core_colour(const LegendPixels& pixels, const std::vector<const Piece*>& pieces,
                  Color background) {
  std::vector<int> members;
  for (const Piece* p : pieces) members.insert(members.end(), p->members.begin(), p->members.end());
  const int fill = lightness(background);
  return core_colour(pixels, members, [fill](Color c) { return std::abs(lightness(c) - fill); });
}

}  // namespace

std::vector<Swatch> find_grey_swatches(const LegendPixels& pixels, Color background, int longest) {
  std::vector<Piece> pieces = ink_pieces(pixels, background);
  std::sort(pieces.begin(), pieces.end(),
            [](const Piece& a, const Piece& b) { return a.box.left < b.box.left; });
  std::vector<Swatch> swatches;
  const auto keep = [&](const std::vector<const Piece*>& run, bool line) {
    PixelBox box = run.front()->box;
    for (const Piece* p : run) {
      box = {std::min(box.left, p->box.left), std::min(box.top, p->box.top),
             std::max(box.right, p->box.right), std::max(box.bottom, p->box.bottom)};
    }
    if (box.right - box.left >= longest || box.bottom - box.top >= longest) return;
    swatches.push_back({box, core_colour(pixels, run, background), line, true});
  };

  // Thin pieces along one row, a dash's gap apart, are one sample; a symbol centred on either
  // end, about as far as the dashes are apart, is its marker.
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].used || pieces[i].height() > kThinLine) continue;
    std::vector<const Piece*> run{&pieces[i]};
    pieces[i].used = true;
    int right = pieces[i].box.right, widest_gap = 0;
    int dash = pieces[i].width();
    // A marker drawn on the run, a dash's gap on, is passed over: the pieces after it carry on.
    int beyond = right;
    for (std::size_t j = i + 1; j < pieces.size() && pieces[j].box.left <= beyond + 2 * kDashGap;
         ++j) {
      Piece& p = pieces[j];
      if (!p.used && p.height() > kThinLine && on_row(p, pieces[i]) &&
          p.box.left - right - 1 <= kDashGap) {
        beyond = std::max(beyond, p.box.right);
        continue;
      }
      if (p.used || p.height() > kThinLine || std::abs(p.box.top - pieces[i].box.top) > 1 ||
          std::abs(p.box.bottom - pieces[i].box.bottom) > 1) {
        continue;
      }
      const int gap = p.box.left - beyond - 1;
      if (gap > kDashGap && (gap > 2 * std::min(dash, kDashGap) ||
                             !clear(pixels, background, beyond + 1, p.box.left - 1, p.box))) {
        continue;
      }
      dash = p.width();
      p.used = true;
      run.push_back(&p);
      widest_gap = std::max(widest_gap, gap);
      right = beyond = std::max(beyond, p.box.right);
    }
    PixelBox along{pieces[i].box.left, pieces[i].box.top, right, pieces[i].box.bottom};
    for (Piece& p : pieces) {
      if (p.used || !on_row(p, pieces[i]) || gap_between(p.box, along) > widest_gap + kMarkerGap) {
        continue;
      }
      p.used = true;
      run.push_back(&p);
    }
    PixelBox box = along;
    for (const Piece* p : run)
      box = {std::min(box.left, p->box.left), box.top, std::max(box.right, p->box.right),
             box.bottom};
    if (box.right - box.left + 1 >= 2 * kLeastSwatchSide) keep(run, true);
  }
  for (Piece& p : pieces) {
    if (p.used) continue;
    if (line_through_markers(pixels, p)) {
      keep({&p}, true);
    } else if (p.width() >= kLeastSwatchSide && p.height() >= kLeastSwatchSide &&
               p.width() <= kSwatchBoxAspect * p.height() &&
               p.height() <= kSwatchBoxAspect * p.width()) {
      keep({&p}, false);
    }
  }
  return swatches;
}

}  // namespace trazel
