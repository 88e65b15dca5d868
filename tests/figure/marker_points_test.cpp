#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/series/marker_points.h"
#include "figure/series/stroke_colour.h"

namespace trazel {
namespace {

constexpr Color kBlue = make_color(0x1F, 0x77, 0xB4);
constexpr int kFine = 16;  // subsamples a side of each pixel

// A region of the plane, in pixels, a pixel's centre at whole numbers.
using Region = std::function<bool(double x, double y)>;

// A picture drawn as a renderer anti-aliases: each pixel takes the share of its
// subsamples that fall in any region drawn.
class Drawing {
 public:
  Drawing(int width, int height)
      : width_(width), height_(height), fine_(static_cast<std::size_t>(width * height) * kFine * kFine) {}

  // The region, which lies within `reach` of (x, y).
  void draw(const Region& region, double x, double y, double reach) {
    const int x0 = std::max(0, static_cast<int>(std::floor((x - reach - 1) * kFine)));
    const int x1 = std::min(width_ * kFine - 1, static_cast<int>(std::ceil((x + reach + 1) * kFine)));
    const int y0 = std::max(0, static_cast<int>(std::floor((y - reach - 1) * kFine)));
    const int y1 = std::min(height_ * kFine - 1, static_cast<int>(std::ceil((y + reach + 1) * kFine)));
    for (int fy = y0; fy <= y1; ++fy) {
      for (int fx = x0; fx <= x1; ++fx) {
        // Subsample centres, with pixel (0, 0) covering -0.5 to 0.5.
        const double px = (fx + 0.5) / kFine - 0.5;
        const double py = (fy + 0.5) / kFine - 0.5;
        if (region(px, py)) fine_[static_cast<std::size_t>(fy) * width_ * kFine + fx] = true;
      }
    }
  }

  MemoryCanvas canvas(Color colour) const {
    MemoryCanvas canvas(width_, height_);
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        int n = 0;
        for (int fy = 0; fy < kFine; ++fy) {
          for (int fx = 0; fx < kFine; ++fx) {
            n += fine_[static_cast<std::size_t>(y * kFine + fy) * width_ * kFine + x * kFine + fx] ? 1 : 0;
          }
        }
        if (n > 0) canvas.set_pixel(x, y, blend(colour, static_cast<double>(n) / (kFine * kFine)));
      }
    }
    return canvas;
  }

 private:
  static Color blend(Color c, double share) {
    const auto mix = [share](int v) { return static_cast<int>(std::lround(255 + (v - 255) * share)); };
    return make_color(mix(red_of(c)), mix(green_of(c)), mix(blue_of(c)));
  }

  int width_;
  int height_;
  std::vector<bool> fine_;
};

enum class Form { Circle, Square, Triangle, Diamond, Plus, Cross };

const char* name_of(Form f) {
  switch (f) {
    case Form::Circle: return "circle";
    case Form::Square: return "square";
    case Form::Triangle: return "triangle";
    case Form::Diamond: return "diamond";
    case Form::Plus: return "plus";
    case Form::Cross: return "cross";
  }
  return "";
}

// How far (x, y) lies outside a convex polygon's edges (negative inside), the polygon
// given by its corners around (0, 0).
double outside_polygon(const std::vector<std::pair<double, double>>& corners, double x, double y) {
  double most = -1e9;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const auto [ax, ay] = corners[i];
    const auto [bx, by] = corners[(i + 1) % corners.size()];
    const double ex = bx - ax;
    const double ey = by - ay;
    const double length = std::hypot(ex, ey);
    // Corners run clockwise on the screen, so the outward normal is (ey, -ex).
    most = std::max(most, ((x - ax) * ey - (y - ay) * ex) / length);
  }
  return most;
}

// A symbol as a plotting program draws it about its data point: the shape's outline of
// `size` across, filled, or stroked with a pen of `pen` pixels.
Region symbol(Form form, double size, bool filled, double pen, double cx, double cy) {
  const double h = size / 2;
  return [=](double px, double py) {
    const double x = px - cx;
    const double y = py - cy;
    double outside = 0;  // how far outside the outline
    switch (form) {
      case Form::Circle: outside = std::hypot(x, y) - h; break;
      case Form::Square: outside = outside_polygon({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, x, y); break;
      case Form::Triangle: outside = outside_polygon({{0, -h}, {h, h}, {-h, h}}, x, y); break;
      case Form::Diamond: outside = outside_polygon({{0, -h}, {h, 0}, {0, h}, {-h, 0}}, x, y); break;
      case Form::Plus:
      case Form::Cross: {
        // Two bars, always stroked.
        const double u = form == Form::Plus ? x : (x + y) / std::numbers::sqrt2;
        const double v = form == Form::Plus ? y : (x - y) / std::numbers::sqrt2;
        const double arm = form == Form::Plus ? h : h * std::numbers::sqrt2;
        return (std::abs(u) <= pen / 2 && std::abs(v) <= arm) ||
               (std::abs(v) <= pen / 2 && std::abs(u) <= arm);
      }
    }
    return filled ? outside <= 0 : std::abs(outside) <= pen / 2;
  };
}

// A stroke of `pen` pixels from (ax, ay) to (bx, by).
Region segment(double ax, double ay, double bx, double by, double pen) {
  return [=](double x, double y) {
    const double ex = bx - ax;
    const double ey = by - ay;
    const double t = std::clamp(((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
    return std::hypot(x - ax - t * ex, y - ay - t * ey) <= pen / 2;
  };
}

struct Point {
  double x;
  double y;
};

// Scattered data points, with fractions of a pixel of every kind, spaced apart.
std::vector<Point> scattered(int count, double spacing) {
  std::vector<Point> points;
  points.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    points.push_back({20 + i * spacing + 0.13 * (i % 7), 40 + 23.7 * std::sin(i * 1.7) + 0.29 * i});
  }
  return points;
}

const PlotFrame kFrame{{0, 0}, {399, 119}};

std::optional<MarkerReading> read(const Drawing& drawing) {
  MemoryCanvas canvas = drawing.canvas(kBlue);
  return read_markers(canvas, kFrame, StrokeColour(kBlue, kWhite, 5));
}

// Each true point has one centre read within `within`, and no centre is left over.
void expect_centres(const std::optional<MarkerReading>& reading, std::vector<Point> truth,
                    double within) {
  ASSERT_TRUE(reading.has_value());
  ASSERT_EQ(reading->centres.size(), truth.size());
  std::sort(truth.begin(), truth.end(), [](const Point& a, const Point& b) { return a.x < b.x; });
  for (std::size_t i = 0; i < truth.size(); ++i) {
    SCOPED_TRACE("point " + std::to_string(i));
    EXPECT_NEAR(reading->centres[i].x, truth[i].x, within);
    EXPECT_NEAR(reading->centres[i].y, truth[i].y, within);
  }
}

TEST(MarkerPoints, ReadsEachSymbolAtItsDataPoint) {
  const Form forms[] = {Form::Circle, Form::Square, Form::Triangle, Form::Diamond, Form::Plus, Form::Cross};
  for (const Form form : forms) {
    for (const bool filled : {true, false}) {
      if (!filled && (form == Form::Plus || form == Form::Cross)) continue;
      for (const double size : {3.5, 6.0, 9.3, 19.0}) {
        if (!filled && size < 6) continue;  // a hollow symbol needs room for its hole
        SCOPED_TRACE(std::string(name_of(form)) + (filled ? " filled " : " hollow ") + std::to_string(size));
        const std::vector<Point> points = scattered(12, 30);
        Drawing drawing(400, 120);
        for (const Point& p : points) drawing.draw(symbol(form, size, filled, 1.2, p.x, p.y), p.x, p.y, size);
        const auto reading = read(drawing);
        expect_centres(reading, points, 0.1);
        if (reading) EXPECT_NEAR(reading->size, size + (filled ? 0 : 1.2), 1.5);
      }
    }
  }
}

}  // namespace
}  // namespace trazel
