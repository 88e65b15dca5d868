#pragma once

#include <functional>
#include <vector>

namespace trazel {

// What a pixel is to a line: how strongly it stands out from the background (1 to 255),
// kCrossingColour where it has a colour of its own, as a curve drawn across the line has,
// and 0 where it is background.
inline constexpr int kCrossingColour = -1;

// The widest gap in a line, of the background's colour, on a picture of ordinary size.
inline constexpr int kNormalGap = 3;

// A straight line found across the picture: its position (a row or a column), the span it
// covers along it, both ends included, its thickness in rows (or columns) of its stroke
// and the rows it was found in, a fringe of anti-aliasing or a filled panel's included.
// Two strengths are of the same grey when neither is more than twice the other or they
// differ by no more than JPEG's noise could (same_grey).
struct Line {
  int position;
  int first;
  int last;
  int thickness;
  int rows;
  int strength;  // how much its strongest row stands out, per pixel along it

  int length() const { return last - first + 1; }

  friend bool operator==(const Line&, const Line&) = default;
};

// The lines along one direction of a picture of `count` rows (or columns) of `size` pixels:
// runs of at least `shortest` pixels that stand out, through the gaps of a dashed line or
// of thin lines of the background's colour crossing a filled panel, up to `background_gap`
// pixels, and through a few pixels of colour (a curve drawn over the line), where neighbouring rows
// with such runs are one line, drawn thick, anti-aliased or filled. A line lies at the middle of
// its rows that stand out at least half as much as its strongest one, so a blurred line's faint
// fringe does not move it; those rows are its thickness. contrast(position, i) is the pixel
// i along row (or column) `position`.
std::vector<Line> lines_across(int count, int size, int shortest, int background_gap,
                               const std::function<int(int, int)>& contrast);

bool same_grey(long a, long b);

// The middle one of some values (not none), the upper one of an even count.
int median(std::vector<int> values);

}  // namespace trazel
