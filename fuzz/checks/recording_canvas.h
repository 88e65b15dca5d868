#pragma once

#include <cstdint>

#include "engine/memory_canvas.h"
#include "engine/picture_canvas.h"
#include "engine/pixel_point.h"
#include "fuzz/checks/property.h"

namespace trazel::fuzz {

// A canvas that remembers the tracer's last pixel read and last drawing, and stops a trace
// that reads more pixels than any trace over a small picture can need.
class RecordingCanvas : public PictureCanvas {
 public:
  struct Box {
    int left, top, right, bottom;
    friend bool operator==(const Box&, const Box&) = default;
  };
  enum class Operation { None, Read, Draw };

  RecordingCanvas(MemoryCanvas& picture, std::int64_t read_budget)
      : picture_(picture), reads_left_(read_budget) {}

  Color pixel(int x, int y) override {
    require(--reads_left_ >= 0, "the trace does not end");
    last_read_ = PixelPoint{x, y};
    last_read_color_ = picture_.pixel(x, y);
    last_operation_ = Operation::Read;
    return last_read_color_;
  }

  void set_fill_color(Color) override { throw PropertyBroken("the tracer set the fill colour"); }

  void draw_ellipse(int left, int top, int right, int bottom) override {
    last_box_ = Box{left, top, right, bottom};
    last_operation_ = Operation::Draw;
    picture_.draw_ellipse(left, top, right, bottom);
  }

  Operation last_operation() const { return last_operation_; }
  PixelPoint last_read() const { return last_read_; }
  Color last_read_color() const { return last_read_color_; }
  Box last_box() const { return last_box_; }

 private:
  MemoryCanvas& picture_;
  std::int64_t reads_left_;
  Operation last_operation_ = Operation::None;
  PixelPoint last_read_;
  Color last_read_color_ = kNoColor;
  Box last_box_{};
};

}  // namespace trazel::fuzz
