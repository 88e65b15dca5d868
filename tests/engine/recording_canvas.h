#pragma once

#include <optional>
#include <ostream>
#include <vector>

#include "engine/failure.h"
#include "engine/memory_canvas.h"
#include "engine/pixel_point.h"

namespace trazel {

// Lets test failures show points as (x, y).
inline void PrintTo(const PixelPoint& point, std::ostream* out) {
  *out << "(" << point.x << ", " << point.y << ")";
}

}  // namespace trazel

namespace trazel::test_support {

struct Box {
  int left, top, right, bottom;
  friend bool operator==(const Box&, const Box&) = default;
};

inline Box marker_box(PixelPoint p) { return Box{p.x - 3, p.y - 3, p.x + 3, p.y + 3}; }

// An in-memory picture that records every call made on it and can be told to fail
// at one kind of call, as the on-screen picture does when it holds no bitmap.
class RecordingCanvas : public MemoryCanvas {
 public:
  enum class Call { Read, SetFill, Draw };

  using MemoryCanvas::MemoryCanvas;

  std::vector<PixelPoint> reads;
  std::vector<Color> fills;
  std::vector<Box> draws;
  std::optional<Call> fail_at;

  Color pixel(int x, int y) override {
    fail_if(Call::Read);
    reads.push_back({x, y});
    return MemoryCanvas::pixel(x, y);
  }

  void set_fill_color(Color color) override {
    fail_if(Call::SetFill);
    fills.push_back(color);
    MemoryCanvas::set_fill_color(color);
  }

  void draw_ellipse(int left, int top, int right, int bottom) override {
    fail_if(Call::Draw);
    draws.push_back({left, top, right, bottom});
    MemoryCanvas::draw_ellipse(left, top, right, bottom);
  }

 private:
  void fail_if(Call call) const {
    if (fail_at == call) throw Failure(FailureCode::ImageHoldsNoBitmap);
  }
};

}  // namespace trazel::test_support
