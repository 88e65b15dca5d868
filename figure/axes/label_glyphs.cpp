#include "figure/axes/label_glyphs.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

#include "figure/axes/glyph_cores.h"
#include "figure/axes/label_caret.h"
#include "figure/axes/label_points.h"

namespace trazel {
namespace {

int luminance(Color colour) {
  return (299 * red_of(colour) + 587 * green_of(colour) + 114 * blue_of(colour)) / 1000;
}

bool overlap(int first_a, int last_a, int first_b, int last_b) {
  return first_a <= last_b && first_b <= last_a;
}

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

constexpr int kBrokenStroke = 2;  // the rows of faint pixels between the pieces

}  // namespace

bool stacked_pieces(const PixelBox& a, const PixelBox& b) {
  const int rows_between = std::max(a.top - b.bottom, b.top - a.bottom) - 1;
  return overlap(a.left, a.right, b.left, b.right) && rows_between >= 0 &&
         rows_between <= kBrokenStroke;
}

namespace {

// Whether a shape drawn in the rows from `top` to `bottom` is a glyph of its own: a piece
// below another of its glyph, or a speck of a broken stroke, is not.
bool own_glyph(const Shape& shape, const std::vector<Shape>& shapes, int top, int bottom) {
  const bool lower_piece = std::any_of(shapes.begin(), shapes.end(), [&](const Shape& other) {
    return other.box.top < shape.box.top && stacked_pieces(other.box, shape.box);
  });
  return !lower_piece && !stroke_piece(shape, shapes, top, bottom);
}

// The glyphs that shapes drawn in the rows from `top` to `bottom` stand for.
int glyph_count(const std::vector<Shape>& shapes, int top, int bottom) {
  return static_cast<int>(std::count_if(shapes.begin(), shapes.end(), [&](const Shape& shape) {
    return own_glyph(shape, shapes, top, bottom);
  }));
}

// The fewest characters the picture's cores hold: a core wider than the line is tall, by more
// than a pixel of blur, holds one more for each line height (two digits run together, or a
// digit and the caret beside it); a piece of a broken glyph holds none.
int core_characters(const GreyPicture& picture) {
  const int line = picture.height - 2;
  std::vector<Shape> cores;
  for (const auto& core : glyph_cores(picture)) {
    Shape shape{
        PixelBox{core.front().first, core.front().second, core.front().first, core.front().second},
        static_cast<int>(core.size())};
    for (const auto& [x, y] : core) shape.box.include(PixelBox{x, y, x, y});
    cores.push_back(shape);
  }
  int characters = 0;
  for (const Shape& core : cores) {
    if (!own_glyph(core, cores, 1, picture.height - 2)) continue;
    characters += 1 + std::max(0, core.box.width() - 2) / std::max(1, line);
  }
  return characters;
}

// The picture with the points' columns blank.
GreyPicture without_points(GreyPicture picture, const std::vector<ColumnSpan>& points) {
  for (const ColumnSpan& point : points) {
    for (int y = 0; y < picture.height; ++y) {
      for (int x = point.first; x <= point.last; ++x) {
        picture.pixels[static_cast<std::size_t>(y) * picture.width + x] = 255;
      }
    }
  }
  return picture;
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

// The members' pixels within `columns`, with their fringe.
GreyPicture grey_picture(const Glyphs& glyphs, const std::vector<int>& members,
                         ColumnSpan columns = {INT_MIN, INT_MAX}) {
  PixelBox box = box_of(glyphs, members);
  box.left = std::max(box.left, columns.first);
  box.right = std::min(box.right, columns.last);
  GreyPicture picture{box.width() + 2, box.height() + 2, {}, 0};
  picture.pixels.assign(static_cast<std::size_t>(picture.width) * picture.height, 255);
  std::vector<Shape> drawn;
  drawn.reserve(members.size());
  for (const int glyph : members) drawn.push_back(Shape{glyphs.boxes[glyph], 0});
  const InkArea& area = *glyphs.area;
  // The member whose glyph owns the pixel, or none.
  const auto member_of = [&](int x, int y) {
    if (x < box.left || x > box.right || y < area.box.top || y > area.box.bottom) {
      return members.end();
    }
    return std::find(members.begin(), members.end(), glyphs.owner[area.index(x, y)]);
  };
  const auto member = [&](int x, int y) { return member_of(x, y) != members.end(); };
  // The pale fringe around the glyphs' ink is theirs too: small type read without it loses
  // the thin joins of its strokes (a 6 reads as a 0).
  const auto fringe = [&](int x, int y) {
    if (x < std::max(area.box.left, columns.first) || x > std::min(area.box.right, columns.last) ||
        y < area.box.top || y > area.box.bottom) {
      return false;
    }
    if (glyphs.owner[area.index(x, y)] >= 0) return false;
    for (int ny = y - 1; ny <= y + 1; ++ny) {
      for (int nx = x - 1; nx <= x + 1; ++nx) {
        if (member(nx, ny)) return true;
      }
    }
    return false;
  };
  for (int y = box.top - 1; y <= box.bottom + 1; ++y) {
    for (int x = box.left - 1; x <= box.right + 1; ++x) {
      const auto owner = member_of(x, y);
      if (owner != members.end()) {
        ++drawn[static_cast<std::size_t>(owner - members.begin())].pixels;
      } else if (!fringe(x, y)) {
        continue;
      }
      picture
          .pixels[static_cast<std::size_t>(y - box.top + 1) * picture.width + (x - box.left + 1)] =
          area.at(x, y);
    }
  }
  // A point touching the next digit at a corner is one shape with it, and so is its core in
  // small grey type: where the picture's geometry shows a point, it counts apart.
  const std::vector<ColumnSpan> points = baseline_points(picture);
  picture.glyphs =
      std::max(glyph_count(drawn, box.top, box.bottom),
               core_characters(without_points(picture, points)) + static_cast<int>(points.size()));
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

// The shapes of the pixels darker than `limit`, by 8-neighbourhood.
Glyphs connected(const InkArea& area, int limit) {
  const PixelBox& bounds = area.box;
  Glyphs glyphs{&area, std::vector<int>(area.ink.size(), -1), {}};
  std::vector<std::pair<int, int>> pending;
  for (int y = bounds.top; y <= bounds.bottom; ++y) {
    for (int x = bounds.left; x <= bounds.right; ++x) {
      if (glyphs.owner[area.index(x, y)] >= 0 || area.at(x, y) >= limit) continue;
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
            if (glyphs.owner[i] >= 0 || area.at(nx, ny) >= limit) continue;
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

// Text set in a light grey has few pixels or none as far from the background as a dark
// glyph's core, so its glyphs would break apart or vanish. Around each label of light shapes
// (shapes side by side as close as the gap between letters), as far as that gap, the
// picture is stretched to full contrast by the label's darkest pixel: the shapes' faint fringe
// and a small point beside them (too faint to be text alone) come out as a dark glyph's do, and
// every glyph of the label alike, however dark its anti-aliasing left it. Text is light where
// a pixel half covered by its stroke would not be text ink. Near dark text, and away from
// text, the picture stays as it was.
constexpr int kLightText = 255 - 2 * (255 - kTextInk);
constexpr int kFaintestText = 191;

// Whether two shapes stand side by side in a line of text, no further apart than `gap`.
bool in_line(const PixelBox& a, const PixelBox& b, int gap) {
  return overlap(a.top, a.bottom, b.top, b.bottom) &&
         std::max(a.left - b.right, b.left - a.right) - 1 <= gap;
}

// The gap between letters beside a shape: about half its height.
int letter_gap(const PixelBox& box) { return std::max(2, 6 * box.height() / 10); }

// Dark text stays as it was only as far as its own fringe: the smaller side of its shape is its
// type's size whichever way it reads, where a blurred axis title turned upright, its letters
// joined into one shape, is as tall as the frame beside the labels.
int dark_text_gap(const PixelBox& box) {
  return std::max(2, 6 * std::min(box.width(), box.height()) / 10);
}

// The darkest pixel of each light shape's label: of the light shapes joined to it along a line
// by steps no longer than the gap beside both. Dark text (a title beside the labels) stays as
// it is and takes no part; a tick mark above the label stands off its line.
std::vector<int> label_darkest(const Glyphs& shapes, std::vector<int> darkest) {
  std::vector<std::size_t> text;  // the light shapes, from left to right
  int widest_gap = 0;
  for (std::size_t shape = 0; shape < shapes.boxes.size(); ++shape) {
    if (darkest[shape] < kLightText || darkest[shape] > kFaintestText) continue;
    text.push_back(shape);
    widest_gap = std::max(widest_gap, letter_gap(shapes.boxes[shape]));
  }
  std::sort(text.begin(), text.end(), [&](std::size_t a, std::size_t b) {
    return shapes.boxes[a].left < shapes.boxes[b].left;
  });
  std::vector<std::size_t> label(shapes.boxes.size());
  for (std::size_t shape = 0; shape < label.size(); ++shape) label[shape] = shape;
  const auto root = [&](std::size_t shape) {
    while (label[shape] != shape) shape = label[shape] = label[label[shape]];
    return shape;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const PixelBox& a = shapes.boxes[text[i]];
    for (std::size_t j = i + 1; j < text.size(); ++j) {
      const PixelBox& b = shapes.boxes[text[j]];
      if (b.left > a.right + widest_gap) break;
      if (in_line(a, b, std::min(letter_gap(a), letter_gap(b))))
        label[root(text[i])] = root(text[j]);
    }
  }
  std::vector<int> label_least(label.size(), 255);
  for (const std::size_t shape : text) {
    int& least = label_least[root(shape)];
    least = std::min(least, darkest[shape]);
  }
  for (const std::size_t shape : text) darkest[shape] = label_least[root(shape)];
  return darkest;
}

void stretch_light_text(InkArea& area) {
  const Glyphs shapes = connected(area, kFringeInk);
  std::vector<int> own_darkest(shapes.boxes.size(), 255);
  for (std::size_t p = 0; p < area.ink.size(); ++p) {
    const int shape = shapes.owner[p];
    if (shape >= 0) own_darkest[shape] = std::min<int>(own_darkest[shape], area.ink[p]);
  }
  // A shape reaching the area's side is cut off by it, as a tick mark drawn from the edge's
  // line is: no label's glyph, it sets no label's contrast.
  for (std::size_t shape = 0; shape < shapes.boxes.size(); ++shape) {
    const PixelBox& box = shapes.boxes[shape];
    if (box.left == area.box.left || box.top == area.box.top || box.right == area.box.right ||
        box.bottom == area.box.bottom) {
      own_darkest[shape] = 255;
    }
  }
  const std::vector<int> darkest = label_darkest(shapes, std::move(own_darkest));
  // Each pixel takes the contrast of the text nearest to it: a long title beside a label is
  // dark text, yet its gap reaches over the label's glyphs.
  struct Near {
    int distance = INT_MAX;  // in pixels across or along, from the text's box
    int text = 255;          // its label's darkest pixel
  };
  std::vector<Near> nearest(area.ink.size());
  for (std::size_t shape = 0; shape < shapes.boxes.size(); ++shape) {
    if (darkest[shape] > kFaintestText) continue;
    const PixelBox& box = shapes.boxes[shape];
    const int gap = darkest[shape] < kLightText ? dark_text_gap(box) : letter_gap(box);
    for (int y = std::max(area.box.top, box.top - gap);
         y <= std::min(area.box.bottom, box.bottom + gap); ++y) {
      for (int x = std::max(area.box.left, box.left - gap);
           x <= std::min(area.box.right, box.right + gap); ++x) {
        const int distance =
            std::max({box.left - x, x - box.right, box.top - y, y - box.bottom, 0});
        Near& near = nearest[area.index(x, y)];
        if (distance < near.distance || (distance == near.distance && darkest[shape] < near.text)) {
          near = Near{distance, darkest[shape]};
        }
      }
    }
  }
  for (std::size_t p = 0; p < area.ink.size(); ++p) {
    const int text = nearest[p].text;
    if (text < kLightText || text > kFaintestText) continue;
    area.ink[p] =
        static_cast<std::uint8_t>(std::max(0, 255 - (255 - area.ink[p]) * 255 / (255 - text)));
  }
}

}  // namespace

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
  stretch_light_text(area);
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

Glyphs find_glyphs(const InkArea& area) { return connected(area, kTextInk); }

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
      const bool beside = overlap(other.top, other.bottom, box.top, box.bottom) && distance <= gap;
      if (!beside && !stacked_pieces(other, box)) continue;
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

namespace {

// Whether the inner box lies in the middle of the outer one, clear of its sides by a
// quarter of its width and height, where no piece of a ring broken at a faint pixel lies.
bool enclosed(const PixelBox& inner, const PixelBox& outer) {
  const int side = outer.width() / 4;
  const int end = outer.height() / 4;
  return inner.left - outer.left >= side && outer.right - inner.right >= side &&
         inner.top - outer.top >= end && outer.bottom - inner.bottom >= end && side > 0 && end > 0;
}

// The members but the shapes in the middle of another's box: the dot or bar in the bowl of
// a monospace zero, which tells it from an O, and with which an OCR engine reads a 9.
std::vector<int> outer_shapes(const Glyphs& glyphs, const std::vector<int>& members) {
  std::vector<int> outer;
  for (const int glyph : members) {
    const bool inside = std::any_of(members.begin(), members.end(), [&](int other) {
      return enclosed(glyphs.boxes[glyph], glyphs.boxes[other]);
    });
    if (!inside) outer.push_back(glyph);
  }
  return outer;
}

}  // namespace

TickLabel make_label(const Glyphs& glyphs, const std::vector<int>& all_members) {
  const std::vector<int> members = outer_shapes(glyphs, all_members);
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
  ColumnSpan base_columns{INT_MIN, INT_MAX};
  ColumnSpan raised_columns{INT_MIN, INT_MAX};
  // A power written out on the line, "10^4.5", reads as its base with the exponent raised;
  // the caret's pixels go to neither, nor a glyph that is only the caret.
  if (const std::optional<ColumnSpan> caret = find_caret(grey_picture(glyphs, members))) {
    const int left = label.box.left - 1 + caret->first;
    const int right = label.box.left - 1 + caret->last;
    for (const int glyph : members) {
      if (glyphs.boxes[glyph].left < left) base.push_back(glyph);
      if (glyphs.boxes[glyph].right > right) raised.push_back(glyph);
    }
    base_columns.last = left - 1;
    raised_columns.first = right + 1;
  } else {
    for (const int glyph : members) {
      const PixelBox& box = glyphs.boxes[glyph];
      const bool is_raised =
          box.left > baseline_right && box.bottom < label.box.bottom - tallest * 3 / 10;
      (is_raised ? raised : base).push_back(glyph);
    }
  }
  label.negative = take_leading_dash(glyphs, base);
  label.base = grey_picture(glyphs, base, base_columns);
  if (!raised.empty()) {
    label.superscript_negative = take_leading_dash(glyphs, raised);
    label.superscript = grey_picture(glyphs, raised, raised_columns);
  }
  return label;
}

}  // namespace trazel
