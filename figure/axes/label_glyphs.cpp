#include "figure/axes/label_glyphs.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace trazel {
namespace {

// A glyph's pixels differ from the background by more than a third of the whole range:
// the core of a stroke does, whatever its grey; its anti-aliased fringe may not.
constexpr int kTextInk = 170;

int luminance(Color colour) {
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

bool overlap(int first_a, int last_a, int first_b, int last_b) {
  return first_a <= last_b && first_b <= last_a;
}

// The darker half of a glyph's ink: two glyphs that touch by their fringes (a 0 and the caret
// beside it in small type) are apart in it.
constexpr int kCoreInk = 153;

// A fringe's pixels differ from the background by more than a JPEG copy's noise.
constexpr int kFringeInk = 212;

bool is_ink(const InkArea& area, int x, int y) { return area.at(x, y) < kTextInk; }

// A shape drawn in a label's picture: its box and how many pixels it covers.
struct Shape {
  PixelBox box;
  int pixels = 0;
};

// A thin slanted stroke of small type (the slash of a '%') may break at an anti-aliased
// pixel, leaving a speck of a pixel or two just off the rest of its glyph; high in the line,
// where no point or comma sits, it is a piece of that glyph, not one of its own.
constexpr int kSpeck = 2;

bool stroke_piece(const Shape& speck, const std::vector<Shape>& shapes, int top, int bottom) {
  if (speck.pixels > kSpeck || 2 * speck.box.bottom >= top + bottom) return false;
  return std::any_of(shapes.begin(), shapes.end(), [&](const Shape& other) {
    return other.pixels > kSpeck &&
           std::max(other.box.left - speck.box.right, speck.box.left - other.box.right) <= 2 &&
           std::max(other.box.top - speck.box.bottom, speck.box.top - other.box.bottom) <= 2;
  });
}

// The glyphs that shapes drawn in the rows from `top` to `bottom` stand for.
int glyph_count(const std::vector<Shape>& shapes, int top, int bottom) {
  return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [&](const Shape& shape) {
    return !stroke_piece(shape, shapes, top, bottom);
  }));
}

// The separate shapes of a picture's cores, by 8-neighbourhood.
std::vector<Shape> core_shapes(const GreyPicture& picture) {
  std::vector<bool> seen(picture.pixels.size(), false);
  std::vector<std::pair<int, int>> pending;
  const int darkest = *std::min_element(picture.pixels.begin(), picture.pixels.end());
  const int limit = darkest + (255 - darkest) * kCoreInk / 255;
  const auto core = [&](int x, int y) {
    const std::size_t i = static_cast<std::size_t>(y) * picture.width + x;
    return picture.pixels[i] < limit && !seen[i];
  };
  std::vector<Shape> shapes;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (!core(x, y)) continue;
      Shape& shape = shapes.emplace_back(Shape{PixelBox{x, y, x, y}, 0});
      seen[static_cast<std::size_t>(y) * picture.width + x] = true;
      pending.assign(1, {x, y});
      while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        shape.box.include(PixelBox{px, py, px, py});
        ++shape.pixels;
        for (int ny = std::max(0, py - 1); ny <= std::min(picture.height - 1, py + 1); ++ny) {
          for (int nx = std::max(0, px - 1); nx <= std::min(picture.width - 1, px + 1); ++nx) {
            if (!core(nx, ny)) continue;
            seen[static_cast<std::size_t>(ny) * picture.width + nx] = true;
            pending.emplace_back(nx, ny);
          }
        }
      }
    }
  }
  return shapes;
}

// Whether the pixel is a member glyph's, or its faint fringe: no glyph's, beside a member's.
bool in_label(const Glyphs& glyphs, const std::vector<int>& members, int x, int y) {
  const InkArea& area = *glyphs.area;
  const auto member = [&](int px, int py) {
    if (px < area.box.left || px > area.box.right || py < area.box.top || py > area.box.bottom) {
      return false;
    }
    const int owner = glyphs.owner[area.index(px, py)];
    return std::find(members.begin(), members.end(), owner) != members.end();
  };
  if (member(x, y)) return true;
  if (glyphs.owner[area.index(x, y)] >= 0 || area.at(x, y) >= kFringeInk) return false;
  for (int ny = y - 1; ny <= y + 1; ++ny) {
    for (int nx = x - 1; nx <= x + 1; ++nx) {
      if (member(nx, ny)) return true;
    }
  }
  return false;
}

GreyPicture grey_picture(const Glyphs& glyphs, const std::vector<int>& members) {
  const PixelBox box = box_of(glyphs, members);
  GreyPicture picture{box.width() + 2, box.height() + 2, {}, 0, {}};
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 255);
  picture.fringed = picture.pixels;
  std::vector<Shape> drawn;
  for (const int glyph : members) drawn.push_back(Shape{glyphs.boxes[glyph], 0});
  const InkArea& area = *glyphs.area;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const std::size_t i = area.index(x, y);
      if (!in_label(glyphs, members, x, y)) continue;
      const std::size_t p =
          static_cast<std::size_t>(y - box.top + 1) * picture.width + (x - box.left + 1);
      picture.fringed[p] = area.ink[i];
      const auto member = std::find(members.begin(), members.end(), glyphs.owner[i]);
      if (member == members.end()) continue;
      ++drawn[static_cast<std::size_t>(member - members.begin())].pixels;
      picture.pixels[p] = area.ink[i];
    }
  }
  picture.glyphs = std::max(glyph_count(drawn, box.top, box.bottom),
                            glyph_count(core_shapes(picture), 1, picture.height - 2));
  return picture;
}

// A minus sign drawn as a thin bar before the digits, which an OCR engine may take for a
// smudge: it is taken out of the glyphs, and true is returned.
bool take_leading_dash(const Glyphs& glyphs, std::vector<int>& members) {
  if (members.size() < 2) return false;
  const auto leftmost = std::min_element(members.begin(), members.end(), [&](int a, int b) {
    return glyphs.boxes[a].left < glyphs.boxes[b].left;
  });
  const PixelBox dash = glyphs.boxes[*leftmost];
  int tallest = 0;
  int rest_left = dash.right + 1;
  int rest_top = 1 << 30;
  int rest_bottom = -1;
  for (const int glyph : members) {
    if (glyph == *leftmost) continue;
    const PixelBox& box = glyphs.boxes[glyph];
    tallest = std::max(tallest, box.height());
    rest_left = std::min(rest_left, box.left);
    rest_top = std::min(rest_top, box.top);
    rest_bottom = std::max(rest_bottom, box.bottom);
  }
  const bool flat = dash.width() >= 2 * dash.height() && 4 * dash.height() <= tallest;
  const int middle = (dash.top + dash.bottom) / 2;
  const bool halfway = middle > rest_top + tallest / 5 && middle < rest_bottom - tallest / 5;
  if (!flat || !halfway || dash.right >= rest_left) return false;
  members.erase(leftmost);
  return true;
}

}  // namespace

void PixelBox::include(const PixelBox& other) {
  left = std::min(left, other.left);
  top = std::min(top, other.top);
  right = std::max(right, other.right);
  bottom = std::max(bottom, other.bottom);
}

int background_grey(PictureCanvas& canvas, const PixelBox& box) {
  std::array<int, 256> counts{};
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      const Color colour = canvas.pixel(x, y);
      if (colour != kNoColor) ++counts[static_cast<std::size_t>(luminance(colour))];
    }
  }
  const auto most = std::max_element(counts.rbegin(), counts.rend());
  return 255 - static_cast<int>(most - counts.rbegin());
}

InkArea read_ink(PictureCanvas& canvas, const PixelBox& box) {
  std::vector<int> grey(static_cast<std::size_t>(box.width()) * box.height(), -1);
  std::size_t i = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x, ++i) {
      const Color colour = canvas.pixel(x, y);
      if (colour != kNoColor) grey[i] = luminance(colour);
    }
  }
  const int background = background_grey(canvas, box);
  InkArea area{box, std::vector<std::uint8_t>(grey.size(), 255)};
  for (std::size_t p = 0; p < grey.size(); ++p) {
    if (grey[p] >= 0) area.ink[p] = static_cast<std::uint8_t>(255 - std::abs(grey[p] - background));
  }
  return area;
}

InkArea turned(const InkArea& area) {
  InkArea result{PixelBox{0, 0, area.box.height() - 1, area.box.width() - 1}, {}};
  result.ink.resize(area.ink.size());
  for (int v = 0; v < area.box.width(); ++v) {
    for (int u = 0; u < area.box.height(); ++u) {
      result.ink[result.index(u, v)] = area.at(area.box.left + v, area.box.bottom - u);
    }
  }
  return result;
}

PixelBox picture_box(const InkArea& original, const PixelBox& turned_box) {
  return PixelBox{original.box.left + turned_box.top, original.box.bottom - turned_box.right,
                  original.box.left + turned_box.bottom, original.box.bottom - turned_box.left};
}

Glyphs find_glyphs(const InkArea& area) {
  const PixelBox& bounds = area.box;
  Glyphs glyphs{&area, std::vector<int>(area.ink.size(), -1), {}};
  std::vector<std::pair<int, int>> pending;
  for (int y = bounds.top; y <= bounds.bottom; ++y) {
    for (int x = bounds.left; x <= bounds.right; ++x) {
      if (glyphs.owner[area.index(x, y)] >= 0 || !is_ink(area, x, y)) continue;
      const int glyph = static_cast<int>(glyphs.boxes.size());
      PixelBox box{x, y, x, y};
      glyphs.owner[area.index(x, y)] = glyph;
      pending.assign(1, {x, y});
      while (!pending.empty()) {
        const auto [px, py] = pending.back();
        pending.pop_back();
        box.include(PixelBox{px, py, px, py});
        for (int ny = py - 1; ny <= py + 1; ++ny) {
          for (int nx = px - 1; nx <= px + 1; ++nx) {
            if (nx < bounds.left || nx > bounds.right || ny < bounds.top || ny > bounds.bottom) {
              continue;
            }
            const std::size_t i = area.index(nx, ny);
            if (glyphs.owner[i] >= 0 || !is_ink(area, nx, ny)) continue;
            glyphs.owner[i] = glyph;
            pending.emplace_back(nx, ny);
          }
        }
      }
      glyphs.boxes.push_back(box);
    }
  }
  return glyphs;
}

std::vector<int> grow_label(const Glyphs& glyphs, int seed, const std::vector<bool>& usable) {
  std::vector<int> members = {seed};
  PixelBox box = glyphs.boxes[seed];
  int tallest = box.height();
  for (bool grown = true; grown;) {
    grown = false;
    // Letters of one word lie closer than about half their height apart.
    const int gap = std::max(2, 6 * tallest / 10);
    for (int glyph = 0; glyph < static_cast<int>(glyphs.boxes.size()); ++glyph) {
      const PixelBox& other = glyphs.boxes[glyph];
      if (!usable[glyph] || std::find(members.begin(), members.end(), glyph) != members.end()) {
        continue;
      }
      const int distance = std::max(other.left - box.right, box.left - other.right) - 1;
      if (!overlap(other.top, other.bottom, box.top, box.bottom) || distance > gap) continue;
      members.push_back(glyph);
      box.include(other);
      tallest = std::max(tallest, other.height());
      grown = true;
    }
  }
  std::sort(members.begin(), members.end());
  return members;
}

PixelBox box_of(const Glyphs& glyphs, const std::vector<int>& members) {
  PixelBox box = glyphs.boxes[members.front()];
  for (const int glyph : members) box.include(glyphs.boxes[glyph]);
  return box;
}

InkArea label_ink(const Glyphs& glyphs, const std::vector<int>& members) {
  const InkArea& area = *glyphs.area;
  PixelBox box = box_of(glyphs, members);
  box = PixelBox{box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
  InkArea result{
      box, std::vector<std::uint8_t>(static_cast<std::size_t>(box.width()) * box.height(), 255)};
  for (int y = std::max(box.top, area.box.top); y <= std::min(box.bottom, area.box.bottom); ++y) {
    for (int x = std::max(box.left, area.box.left); x <= std::min(box.right, area.box.right); ++x) {
      if (in_label(glyphs, members, x, y)) result.ink[result.index(x, y)] = area.at(x, y);
    }
  }
  return result;
}

TickLabel make_label(const Glyphs& glyphs, const std::vector<int>& members) {
  TickLabel label;
  label.box = box_of(glyphs, members);
  int tallest = 0;
  for (const int glyph : members) tallest = std::max(tallest, glyphs.boxes[glyph].height());
  int baseline_right = label.box.left;
  for (const int glyph : members) {
    if (glyphs.boxes[glyph].bottom >= label.box.bottom - std::max(1, tallest * 15 / 100)) {
      baseline_right = std::max(baseline_right, glyphs.boxes[glyph].right);
    }
  }
  std::vector<int> base;
  std::vector<int> raised;
  for (const int glyph : members) {
    const PixelBox& box = glyphs.boxes[glyph];
    const bool is_raised =
        box.left > baseline_right && box.bottom < label.box.bottom - tallest * 3 / 10;
    (is_raised ? raised : base).push_back(glyph);
  }
  label.negative = take_leading_dash(glyphs, base);
  label.base = grey_picture(glyphs, base);
  if (!raised.empty()) {
    label.superscript_negative = take_leading_dash(glyphs, raised);
    label.superscript = grey_picture(glyphs, raised);
  }
  return label;
}

}  // namespace trazel
