#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/memory_canvas.h"
#include "figure/series/marker_points.h"
#include "figure/series/stroke_colour.h"
#include "platform/bitmap_canvas.h"
#include "platform/file_bytes.h"
#include "platform/gif_reader.h"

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
      : width_(width),
        height_(height),
        fine_(static_cast<std::size_t>(width * height) * kFine * kFine) {}

  // The region, which lies within `reach` of (x, y).
  void draw(const Region& region, double x, double y, double reach) {
    const int x0 = std::max(0, static_cast<int>(std::floor((x - reach - 1) * kFine)));
    const int x1 =
        std::min(width_ * kFine - 1, static_cast<int>(std::ceil((x + reach + 1) * kFine)));
    const int y0 = std::max(0, static_cast<int>(std::floor((y - reach - 1) * kFine)));
    const int y1 =
        std::min(height_ * kFine - 1, static_cast<int>(std::ceil((y + reach + 1) * kFine)));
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
            n += fine_[static_cast<std::size_t>(y * kFine + fy) * width_ * kFine + x * kFine + fx]
                     ? 1
                     : 0;
          }
        }
        if (n > 0) canvas.set_pixel(x, y, blend(colour, static_cast<double>(n) / (kFine * kFine)));
      }
    }
    return canvas;
  }

 private:
  static Color blend(Color c, double share) {
    const auto mix = [share](int v) {
      return static_cast<int>(std::lround(255 + (v - 255) * share));
    };
    return make_color(mix(red_of(c)), mix(green_of(c)), mix(blue_of(c)));
  }

  int width_;
  int height_;
  std::vector<bool> fine_;
};

enum class Form { Circle, Square, Triangle, BoxTriangle, Diamond, Plus, Cross };

const char* name_of(Form f) {
  switch (f) {
    case Form::Circle:
      return "circle";
    case Form::Square:
      return "square";
    case Form::Triangle:
      return "triangle";
    case Form::BoxTriangle:
      return "triangle in a square";
    case Form::Diamond:
      return "diamond";
    case Form::Plus:
      return "plus";
    case Form::Cross:
      return "cross";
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
      case Form::Circle:
        outside = std::hypot(x, y) - h;
        break;
      case Form::Square:
        outside = outside_polygon({{-h, -h}, {h, -h}, {h, h}, {-h, h}}, x, y);
        break;
      case Form::Triangle:  // equilateral, about its middle
        outside = outside_polygon({{0, -h * 2 / std::numbers::sqrt3},
                                   {h, h / std::numbers::sqrt3},
                                   {-h, h / std::numbers::sqrt3}},
                                  x, y);
        break;
      case Form::BoxTriangle:  // as high as wide, about the middle of its box
        outside = outside_polygon({{0, -h}, {h, h}, {-h, h}}, x, y);
        break;
      case Form::Diamond:
        outside = outside_polygon({{0, -h}, {h, 0}, {0, h}, {-h, 0}}, x, y);
        break;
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
  const Form forms[] = {Form::Circle,  Form::Square, Form::Triangle, Form::BoxTriangle,
                        Form::Diamond, Form::Plus,   Form::Cross};
  for (const Form form : forms) {
    for (const bool filled : {true, false}) {
      if (!filled && (form == Form::Plus || form == Form::Cross)) continue;
      for (const double size : {3.5, 6.0, 9.3, 19.0}) {
        if (!filled && size < 6) continue;  // a hollow symbol needs room for its hole
        SCOPED_TRACE(std::string(name_of(form)) + (filled ? " filled " : " hollow ") +
                     std::to_string(size));
        const std::vector<Point> points = scattered(12, 30);
        Drawing drawing(400, 120);
        for (const Point& p : points)
          drawing.draw(symbol(form, size, filled, 1.2, p.x, p.y), p.x, p.y, size);
        const auto reading = read(drawing);
        // A triangle in a square stands for its box's middle, known to half a pixel.
        expect_centres(reading, points, form == Form::BoxTriangle ? 0.65 : 0.1);
        if (reading) {
          EXPECT_NEAR(reading->size, size + (filled ? 0 : 1.2), 1.5);
        }
      }
    }
  }
}

// Scatter plots drawn by matplotlib and R's base graphics, cropped to their plot area,
// with each point's pixel from the program's own transform (markers/truth.txt).
struct Drawn {
  std::string picture;
  PlotFrame frame;
  std::vector<std::pair<Color, std::vector<Point>>> series;
};

std::vector<Drawn> drawn_charts() {
  std::ifstream in(std::string(TRAZEL_SOURCE_DIR) + "/tests/figure/markers/truth.txt");
  std::vector<Drawn> charts;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "picture") {
      Drawn d;
      std::string frame_word;
      words >> d.picture >> frame_word >> d.frame.upper.x >> d.frame.upper.y >> d.frame.lower.x >>
          d.frame.lower.y;
      charts.push_back(d);
      continue;
    }
    std::string hex;
    words >> hex;
    const auto rgb = std::stoul(hex, nullptr, 16);
    std::vector<Point> points;
    std::string pair;
    while (words >> pair) {
      const auto comma = pair.find(',');
      points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    charts.back().series.emplace_back(
        make_color(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8), static_cast<int>(rgb)),
        points);
  }
  return charts;
}

TEST(MarkerPoints, ReadsTheSymbolsOfPlottingPrograms) {
  const std::vector<Drawn> charts = drawn_charts();
  ASSERT_FALSE(charts.empty());
  for (const Drawn& chart : charts) {
    Bitmap bitmap = decode_gif(
        read_file_bytes(std::string(TRAZEL_SOURCE_DIR) + "/tests/figure/markers/" + chart.picture));
    BitmapCanvas canvas(bitmap.pixels.data(), bitmap.width, bitmap.height, bitmap.width);
    for (const auto& [colour, truth] : chart.series) {
      SCOPED_TRACE(chart.picture + " " + std::to_string(colour));
      const auto reading = read_markers(canvas, chart.frame, StrokeColour(colour, kWhite, 5));
      ASSERT_TRUE(reading.has_value());
      // matplotlib's Agg moves each symbol by up to a pixel each way.
      const bool agg = chart.picture.starts_with("mpl_");
      const double within = agg ? std::numbers::sqrt2 + 0.05 : 0.5;
      for (const MarkerCentre& c : reading->centres) {
        const bool true_point = std::any_of(truth.begin(), truth.end(), [&](const Point& p) {
          return std::hypot(c.x - p.x, c.y - p.y) <= within;
        });
        EXPECT_TRUE(true_point) << c.x << ", " << c.y;
      }
      // Symbols hidden under the other series' are lost, never more than a few.
      EXPECT_GE(reading->centres.size() + 4, truth.size());
    }
  }
}

TEST(MarkerPoints, TellsTouchingSymbolsApartByTheirCommonSize) {
  const double size = 9;
  // Lone symbols give the size; pairs and a row of three touch or overlap.
  std::vector<Point> points = scattered(6, 30);
  const std::vector<Point> touching = {{220.3, 30.2}, {228.1, 30.9}, {260.6, 70.4}, {266.2, 77.1},
                                       {300.2, 50.5}, {308.9, 50.5}, {317.4, 51.3}};
  points.insert(points.end(), touching.begin(), touching.end());
  Drawing drawing(400, 120);
  for (const Point& p : points)
    drawing.draw(symbol(Form::Circle, size, true, 1, p.x, p.y), p.x, p.y, size);
  expect_centres(read(drawing), points, 0.6);
}

// A polyline through the points, stroked with `pen` pixels.
void draw_line(Drawing& drawing, const std::vector<Point>& points, double pen) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const Point a = points[i - 1];
    const Point b = points[i];
    drawing.draw(segment(a.x, a.y, b.x, b.y, pen), (a.x + b.x) / 2, (a.y + b.y) / 2,
                 std::hypot(b.x - a.x, b.y - a.y) / 2 + pen);
  }
}

TEST(MarkerPoints, ReadsTheSymbolsOfALineThroughThemNotTheLine) {
  const std::vector<Point> points = scattered(12, 30);
  // The line hides a symbol's corners as thin as it: a triangle in a square still stands
  // for the square's middle, where the line passes. A symbol but three times the pen's
  // width is no thicker than the line where it bends.
  const struct {
    Form form;
    double size;
    double pen;
    double within;
  } cases[] = {
      {Form::Circle, 8, 1, 0.3},        {Form::Circle, 8, 2, 0.3},
      {Form::Square, 7, 1, 0.5},        {Form::Square, 7, 2, 0.5},
      {Form::Diamond, 9, 1, 0.5},       {Form::Diamond, 9, 2, 0.5},
      {Form::Triangle, 7, 1, 0.5},      {Form::Triangle, 10, 1, 0.5},
      {Form::Triangle, 10, 2, 0.5},     {Form::BoxTriangle, 8, 1, 0.65},
      {Form::BoxTriangle, 11, 1, 0.65}, {Form::BoxTriangle, 11, 2, 0.65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(name_of(c.form)) + " " + std::to_string(c.size) + " on a pen of " +
                 std::to_string(c.pen));
    Drawing drawing(400, 120);
    draw_line(drawing, points, c.pen);
    for (const Point& p : points)
      drawing.draw(symbol(c.form, c.size, true, 1, p.x, p.y), p.x, p.y, c.size);
    expect_centres(read(drawing), points, c.within);
  }
}

TEST(MarkerPoints, ALineNotThroughTheSymbolsTellsNothingOfTheirDataPoints) {
  // A fitted line of the series' colour runs across the scatter, past its symbols' middles
  // by this much and that: taken for theirs, it would move each a sixth of its height.
  const std::vector<Point> points = scattered(12, 30);
  Drawing drawing(400, 120);
  drawing.draw(segment(10, 45, 390, 50, 1.5), 200, 47, 200);
  for (const Point& p : points)
    drawing.draw(symbol(Form::BoxTriangle, 11, true, 1, p.x, p.y), p.x, p.y, 11);
  const auto reading = read(drawing);
  ASSERT_TRUE(reading.has_value());
  for (const MarkerCentre& c : reading->centres) {
    const bool true_point = std::any_of(points.begin(), points.end(), [&](const Point& p) {
      return std::hypot(c.x - p.x, c.y - p.y) <= 1;
    });
    EXPECT_TRUE(true_point) << c.x << ", " << c.y;
  }
}

TEST(MarkerPoints, RefusesWhatIsNoRepeatedSymbol) {
  const std::vector<Point> points = scattered(12, 30);
  Drawing line(400, 120);
  draw_line(line, points, 2);
  EXPECT_FALSE(read(line).has_value()) << "a plain line";

  Drawing sizes(400, 120);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double size = 4 + 1.5 * static_cast<double>(i);
    const Point p = points[i];
    sizes.draw(symbol(Form::Circle, size, true, 1, p.x, p.y), p.x, p.y, size);
  }
  EXPECT_FALSE(read(sizes).has_value()) << "circles of every size";

  Drawing unread(400, 120);
  draw_line(unread, points, 1);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double size = i == 5 ? 6 : 9;
    const Point p = points[i];
    unread.draw(symbol(Form::Circle, size, true, 1, p.x, p.y), p.x, p.y, size);
  }
  EXPECT_FALSE(read(unread).has_value())
      << "a symbol on the line unlike the others: the line is read";

  Drawing two(400, 120);
  for (int i = 0; i < 2; ++i) {
    two.draw(symbol(Form::Square, 8, true, 1, points[i].x, points[i].y), points[i].x, points[i].y,
             8);
  }
  EXPECT_FALSE(read(two).has_value()) << "too few to repeat";
}

TEST(MarkerPoints, LeavesOutSymbolsCutByTheFrameAndSpecks) {
  const std::vector<Point> points = scattered(10, 30);
  Drawing drawing(400, 120);
  for (const Point& p : points)
    drawing.draw(symbol(Form::Circle, 8, true, 1, p.x, p.y), p.x, p.y, 8);
  drawing.draw(symbol(Form::Circle, 8, true, 1, 2.2, 60), 2.2, 60, 8);  // half outside the frame
  drawing.draw(symbol(Form::Circle, 1.5, true, 1, 330.4, 100.3), 330.4, 100.3, 2);
  expect_centres(read(drawing), points, 0.1);
}

}  // namespace
}  // namespace trazel
