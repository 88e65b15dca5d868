#include "engine/ellipse.h"

#include <cstdint>

namespace trazel {
namespace {

using Wide = unsigned __int128;

Wide square(std::int64_t value) {
  const auto magnitude = static_cast<Wide>(value < 0 ? -value : value);
  return magnitude * magnitude;
}

// The pixels of one row that lie inside the ellipse: [begin, end), empty when begin >= end.
struct RowSpan {
  std::int64_t begin = 0;
  std::int64_t end = 0;

  bool contains(std::int64_t x) const { return begin <= x && x < end; }
};

// A pixel is inside when its centre lies inside the ellipse inscribed in the box.
// Positions are doubled so that pixel centres and the box centre are whole numbers:
// with u, v the doubled offsets of a pixel centre from the box centre, w and h the
// box's width and height, the test u²/w² + v²/h² <= 1 becomes u²h² <= w²(h² − v²).
// Each side stays below 2^128 for any int box, so the test is exact.
class EllipseRows {
 public:
  EllipseRows(int left, int top, int right, int bottom)
      : left_(left),
        top_(top),
        bottom_(bottom),
        x_sum_(std::int64_t{left} + right),
        y_sum_(std::int64_t{top} + bottom),
        width_(std::int64_t{right} - left),
        height_(std::int64_t{bottom} - top) {}

  RowSpan span(std::int64_t y) const {
    if (y < top_ || y >= bottom_) return {};
    const std::int64_t v = 2 * y + 1 - y_sum_;
    const Wide h_squared = square(height_);
    const Wide limit = square(width_) * (h_squared - square(v));
    // The row's pixels are symmetric about the box centre: find the leftmost one inside.
    for (std::int64_t x = left_; 2 * x + 1 <= x_sum_; ++x) {
      const std::int64_t u = 2 * x + 1 - x_sum_;
      if (square(u) * h_squared <= limit) {
        return {x, x_sum_ - x};
      }
    }
    return {};
  }

 private:
  std::int64_t left_;
  std::int64_t top_;
  std::int64_t bottom_;
  std::int64_t x_sum_;
  std::int64_t y_sum_;
  std::int64_t width_;
  std::int64_t height_;
};

}  // namespace

// The outline is the inside pixels with a 4-neighbour outside; the rest is fill.
void for_each_ellipse_pixel(int left, int top, int right, int bottom,
                            const std::function<void(int x, int y, EllipsePart part)>& plot) {
  if (right <= left || bottom <= top) return;
  const EllipseRows rows(left, top, right, bottom);
  for (std::int64_t y = top; y < bottom; ++y) {
    const RowSpan row = rows.span(y);
    const RowSpan above = rows.span(y - 1);
    const RowSpan below = rows.span(y + 1);
    for (std::int64_t x = row.begin; x < row.end; ++x) {
      const bool on_edge =
          x == row.begin || x == row.end - 1 || !above.contains(x) || !below.contains(x);
      plot(static_cast<int>(x), static_cast<int>(y),
           on_edge ? EllipsePart::Outline : EllipsePart::Fill);
    }
  }
}

}  // namespace trazel
