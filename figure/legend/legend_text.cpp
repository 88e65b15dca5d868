#include "figure/legend/legend_text.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

namespace trazel {
namespace {

// How far above and below the swatch's middle row, and how far beside it, glyphs are looked for.
constexpr int kLeastReach = 48;
constexpr int kWidestText = 800;

struct Glyph {
  PixelBox box;
  int label;
};

int box_height(const PixelBox& b) { return b.bottom - b.top + 1; }

// The colour most pixels just around the swatch have: the fill the text is drawn on.
Color fill_around(const LegendPixels& pixels, const PixelBox& swatch) {
  std::map<Color, int> counts;
  for (int y = swatch.top - 3; y <= swatch.bottom + 3; ++y) {
    for (int x = swatch.left - 3; x <= swatch.right + 3; ++x) {
      if (pixels.contains(x, y) && chroma(pixels.at(x, y)) < kSwatchChroma) {
        ++counts[pixels.at(x, y)];
      }
    }
  }
  if (counts.empty()) return kWhite;
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// The region's pixels labelled by their glyph (joined at corners), -1 where no text is.
class InkMap {
 public:
  InkMap(const LegendPixels& pixels, const PixelBox& region, Color fill)
      : region_(region),
        width_(region.right - region.left + 1),
        labels_(static_cast<std::size_t>(width_) * box_height(region), -1),
        fill_lightness_(lightness(fill)) {
    const auto ink = [&](int x, int y) { return is_ink(pixels.at(x, y), fill_lightness_); };
    std::vector<int> members;
    for (int y = region.top; y <= region.bottom; ++y) {
      for (int x = region.left; x <= region.right; ++x) {
        if (label(x, y) >= 0 || !ink(x, y)) continue;
        const int id = static_cast<int>(glyphs_.size());
        PixelBox box{x, y, x, y};
        labels_[index(x, y)] = id;
        members.assign(1, index(x, y));
        for (std::size_t next = 0; next < members.size(); ++next) {
          const int mx = region.left + members[next] % width_;
          const int my = region.top + members[next] / width_;
          box = {std::min(box.left, mx), std::min(box.top, my), std::max(box.right, mx),
                 std::max(box.bottom, my)};
          for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
              const int nx = mx + dx, ny = my + dy;
              if (!inside(nx, ny) || label(nx, ny) >= 0 || !ink(nx, ny)) continue;
              labels_[index(nx, ny)] = id;
              members.push_back(index(nx, ny));
            }
          }
        }
        glyphs_.push_back({box, id});
      }
    }
  }

  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  bool inside(int x, int y) const {
    return x >= region_.left && x <= region_.right && y >= region_.top && y <= region_.bottom;
  }
  int label(int x, int y) const { return inside(x, y) ? labels_[index(x, y)] : -1; }
  int fill_lightness() const { return fill_lightness_; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y - region_.top) * width_ + (x - region_.left);
  }

  PixelBox region_;
  int width_;
  std::vector<int> labels_;
  std::vector<Glyph> glyphs_;
  int fill_lightness_;
};

bool colour_between(const LegendPixels& pixels, int from, int to, int top, int bottom) {
  for (int x = std::min(from, to); x <= std::max(from, to); ++x) {
    for (int y = top; y <= bottom; ++y) {
      if (chroma(pixels.at(x, y)) >= kSwatchChroma) return true;
    }
  }
  return false;
}

// Whether the columns from `from`, `space` of them in `step`'s direction, hold nothing on the
// line's rows but the fill, up to the region's end or a frame's side: a straight upright bar,
// a few pixels wide, that runs past the line above and below.
bool ends_clear(const LegendPixels& pixels, const InkMap& ink, const std::vector<bool>& chosen,
                int from, int step, int space, int top, int bottom) {
  for (int i = 0, x = from; i < space && ink.inside(x, top); ++i, x += step) {
    for (int y = top; y <= bottom; ++y) {
      if (chroma(pixels.at(x, y)) >= kSwatchChroma) return false;
      const int id = ink.label(x, y);
      if (id < 0 || chosen[id]) continue;
      for (int along = top - 1; along <= bottom + 1; ++along) {
        if (ink.label(x, along) != id) return false;
      }
      return ink.label(x + 3 * step, y) != id;
    }
  }
  return true;
}

// The picture of the chosen glyphs: each pixel at or next to one of them in grey by its
// contrast with the fill, the darkest black; all else white.
GreyPicture text_picture(const LegendPixels& pixels, const InkMap& ink, const PixelBox& box,
                         const std::vector<bool>& chosen) {
  const auto near_chosen = [&](int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int id = ink.label(x + dx, y + dy);
        if (id >= 0 && chosen[id]) return true;
      }
    }
    return false;
  };
  const auto contrast = [&](int x, int y) {
    const Color c = pixels.at(x, y);
    return chroma(c) >= kSwatchChroma ? 0 : std::abs(lightness(c) - ink.fill_lightness());
  };
  int strongest = 1;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const int id = ink.label(x, y);
      if (id >= 0 && chosen[id]) strongest = std::max(strongest, contrast(x, y));
    }
  }
  GreyPicture picture;
  picture.width = box.right - box.left + 3;
  picture.height = box.bottom - box.top + 3;
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 255);
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      if (!near_chosen(x, y)) continue;
      const int grey = 255 - std::min(255, contrast(x, y) * 255 / strongest);
      picture
          .pixels[static_cast<std::size_t>(y - box.top + 1) * picture.width + (x - box.left + 1)] =
          static_cast<std::uint8_t>(grey);
    }
  }
  for (const bool c : chosen) picture.glyphs += c ? 1 : 0;
  return picture;
}

// A gap between two glyphs of a line, and whether the glyph after it may start a word.
struct Gap {
  int width;
  bool before_word;
};

// The line's words by the gaps between its glyphs: a word's space stands out from the letters'
// own gaps, and a word starts across the middle row (a frame's edge after the name does not).
int words_apart(const std::vector<Gap>& gaps, int line_height) {
  if (gaps.empty()) return 1;
  std::vector<int> widths;
  widths.reserve(gaps.size());
  for (const Gap& gap : gaps) widths.push_back(gap.width);
  std::nth_element(widths.begin(), widths.begin() + widths.size() / 2, widths.end());
  const int letters = widths[widths.size() / 2];
  return 1 + static_cast<int>(std::count_if(gaps.begin(), gaps.end(), [&](const Gap& gap) {
           return gap.before_word && 3 * gap.width >= line_height &&
                  gap.width >= 2 * std::max(1, letters);
         }));
}

// Whether the column holds an upright rule through the line: ink over every row of the text and
// on past it to twice its height, as a glyph of the line never reaches.
bool rule_through(const LegendPixels& pixels, int x, const PixelBox& text, int fill) {
  const auto ink = [&](int y) { return pixels.contains(x, y) && is_ink(pixels.at(x, y), fill); };
  for (int y = text.top; y <= text.bottom; ++y) {
    if (!ink(y)) return false;
  }
  int top = text.top, bottom = text.bottom;
  while (ink(top - 1)) --top;
  while (ink(bottom + 1)) ++bottom;
  return bottom - top + 1 >= 2 * box_height(text);
}

}  // namespace

std::optional<TextLine> text_beside(const LegendPixels& pixels, const PixelBox& swatch,
                                    TextSide side, const PixelBox& bounds, bool far_start) {
  const bool right = side == TextSide::Right;
  const int middle = (swatch.top + swatch.bottom) / 2;
  const int reach = std::max(kLeastReach, 2 * box_height(swatch));
  PixelBox region{right ? swatch.right + 1 : swatch.left - kWidestText, middle - reach,
                  right ? swatch.right + kWidestText : swatch.left - 1, middle + reach};
  region = {std::max(region.left, bounds.left), std::max(region.top, bounds.top),
            std::min(region.right, bounds.right), std::min(region.bottom, bounds.bottom)};
  if (region.left > region.right || region.top > region.bottom) return std::nullopt;
  // The name's first glyph crosses the middle row close by; most swatches (a scatter's
  // markers) have none, and are let go before their surroundings are labelled.
  const Color fill = fill_around(pixels, swatch);
  bool ink_close = false;
  const int first_reach = (far_start ? 2 : 1) * 5 * reach / 2;
  for (int step = 1; step <= first_reach && !ink_close; ++step) {
    const int x = right ? swatch.right + step : swatch.left - step;
    if (x < region.left || x > region.right) break;
    ink_close = is_ink(pixels.at(x, middle), lightness(fill));
  }
  if (!ink_close) return std::nullopt;
  const InkMap ink(pixels, region, fill);
  const std::vector<Glyph>& glyphs = ink.glyphs();

  // The glyphs on the swatch's middle row give the line's height; a frame's side or a
  // gridline that crosses it is far taller than they are. A frame drawn round the legend close
  // by is one shape whose box holds the name's glyphs: no letter holds another.
  const auto crosses = [&](const Glyph& g) {
    return g.box.top <= middle && g.box.bottom >= middle;
  };
  const auto holds = [](const PixelBox& outer, const PixelBox& inner) {
    return outer.left < inner.left && outer.right > inner.right && outer.top < inner.top &&
           outer.bottom > inner.bottom;
  };
  std::vector<int> heights;
  for (const Glyph& g : glyphs) {
    if (!crosses(g) || std::any_of(glyphs.begin(), glyphs.end(), [&](const Glyph& other) {
          return crosses(other) && holds(g.box, other.box);
        })) {
      continue;
    }
    heights.push_back(box_height(g.box));
  }
  if (heights.empty()) return std::nullopt;
  std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
  const int typical = heights[heights.size() / 2];
  int top = middle, bottom = middle;
  for (const Glyph& g : glyphs) {
    if (g.box.top <= middle && g.box.bottom >= middle && box_height(g.box) <= 2 * typical) {
      top = std::min(top, g.box.top);
      bottom = std::max(bottom, g.box.bottom);
    }
  }
  const int line_height = bottom - top + 1;
  const int slack = line_height / 2;

  // Glyphs in order from the swatch outwards: near and far are their edges on that axis.
  const auto near = [&](const PixelBox& b) { return right ? b.left : -b.right; };
  const auto far = [&](const PixelBox& b) { return right ? b.right : -b.left; };
  std::vector<const Glyph*> order;
  order.reserve(glyphs.size());
  for (const Glyph& g : glyphs) {
    const bool in_line = g.box.top >= top - slack && g.box.bottom <= bottom + slack &&
                         box_height(g.box) <= 2 * typical;
    if (in_line) order.push_back(&g);
  }
  std::sort(order.begin(), order.end(),
            [&](const Glyph* a, const Glyph* b) { return near(a->box) < near(b->box); });

  // A name starts within a few heights of its glyphs after the swatch, and its words are a
  // space apart, a third to a half of the line's height, narrower than the gap to the next entry.
  const int word_space = std::max(2, line_height);
  std::vector<bool> chosen(glyphs.size(), false);
  int reached = right ? swatch.right : -swatch.left;
  std::optional<PixelBox> box;
  std::vector<Gap> gaps;
  for (const Glyph* g : order) {
    // A name starts with a glyph across the middle row, no dash: one is the rest of a line
    // sample whose marker is the swatch.
    if (!box &&
        (g->box.top > middle || g->box.bottom < middle || 2 * box_height(g->box) < typical)) {
      continue;
    }
    const int gap = near(g->box) - reached - 1;
    // Past a letter's gap only a word goes on the line: its first glyph crosses the middle row,
    // which a tick mark or a frame's corner beside the name does not.
    const bool word_start = g->box.top <= middle && g->box.bottom >= middle;
    const int widest_gap = !box         ? std::max(4, (far_start ? 10 : 5) * typical / 2)
                           : word_start ? word_space
                                        : std::max(2, line_height * 3 / 5);
    if (gap > widest_gap) break;
    if (gap > 0 && colour_between(pixels, right ? reached + 1 : -reached - 1,
                                  right ? g->box.left - 1 : g->box.right + 1, top, bottom)) {
      break;
    }
    if (box) gaps.push_back({gap, word_start});
    chosen[g->label] = true;
    reached = std::max(reached, far(g->box));
    box = box ? PixelBox{std::min(box->left, g->box.left), std::min(box->top, g->box.top),
                         std::max(box->right, g->box.right), std::max(box->bottom, g->box.bottom)}
              : g->box;
  }
  if (!box || box_height(*box) < 5) return std::nullopt;
  const bool whole = ends_clear(pixels, ink, chosen, right ? reached + 1 : -reached - 1,
                                right ? 1 : -1, word_space, top, bottom);
  return TextLine{*box, text_picture(pixels, ink, *box, chosen), whole,
                  words_apart(gaps, line_height)};
}

bool set_apart(const LegendPixels& pixels, const PixelBox& swatch, const TextLine& text,
               TextSide side) {
  const int fill = lightness(fill_around(pixels, swatch));
  const int least_gap = std::max(2, box_height(text.box) / 3);
  const bool right = side == TextSide::Right;
  const int gap = right ? text.box.left - swatch.right - 1 : swatch.left - text.box.right - 1;
  if (gap < least_gap) return false;
  const auto clear = [&](int from, int to, bool past_rules) {
    for (int x = std::max(0, from); x <= std::min(pixels.width - 1, to); ++x) {
      if (past_rules && rule_through(pixels, x, text.box, fill)) continue;
      for (int y = std::max(0, text.box.top); y <= std::min(pixels.height - 1, text.box.bottom);
           ++y) {
        if (is_ink(pixels.at(x, y), fill)) return false;
      }
    }
    return true;
  };
  // A frame drawn close round the legend is no glyph of the swatch's word.
  if (right)
    return clear(swatch.right + 1, text.box.left - 1, false) &&
           clear(swatch.left - least_gap, swatch.left - 1, true);
  return clear(text.box.right + 1, swatch.left - 1, false) &&
         clear(swatch.right + 1, swatch.right + least_gap, true);
}

}  // namespace trazel
