#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/picture_canvas.h"
#include "platform/bitmap_canvas.h"
#include "ui/main_window/changed_area.h"
#include "ui/main_window/picture_control.h"

namespace trazel {

// The PictureCanvas over the bitmap that a picture control shows. Pixels are read
// and markers drawn through BitmapCanvas, so the window draws exactly what the
// command-line tool draws; each drawing repaints only the rectangle it changed,
// or, while pacing, at the display's pace.
// The fill colour belongs to the picture: every new picture starts with white.
// With no picture yet, the first read or drawing gives the control a white bitmap
// of its size; a picture that is not a bitmap fails with "Can only modify an
// image if it contains a bitmap".
class ImageCanvas : public PictureCanvas {
 public:
  explicit ImageCanvas(PictureControl& control);

  Color pixel(int x, int y) override;
  void set_fill_color(Color color) override;
  void draw_ellipse(int left, int top, int right, int bottom) override;

  // While remembering, the pixels that each drawing covers are kept first, so that
  // take_back_drawings() can put the picture back as it was. Starting anew forgets
  // what was kept.
  void start_remembering();
  void stop_remembering() { remembering_ = false; }
  // Puts back the pixels kept, latest first, if the picture is still the one they
  // were drawn on; then forgets them.
  void take_back_drawings();
  void forget_drawings();
  // Remembering's two ends in one: the drawings kept go on the picture as they are.
  void keep_drawings() {
    stop_remembering();
    forget_drawings();
  }

  // While pacing, the parts that drawings change are gathered and repainted together
  // at most every 16 ms, the display's pace, when the next drawing comes. Stopping
  // paints what is left before it returns.
  void start_pacing();
  void stop_pacing();

 private:
  enum class Use { Read, Draw };

  // The canvas over the pixels the control shows now.
  BitmapCanvas& canvas(Use use);
  void remember_box(int left, int top, int right, int bottom);
  void changed(const QRect& area);

  PictureControl& control_;
  std::optional<BitmapCanvas> canvas_;
  const uchar* canvas_pixels_ = nullptr;
  std::uint64_t canvas_picture_ = 0;
  bool remembering_ = false;
  // The boxes that drawings covered, in order, and their pixels before, row by row.
  std::vector<QRect> covered_boxes_;
  std::vector<QRgb> covered_pixels_;
  std::uint64_t covered_picture_ = 0;
  bool pacing_ = false;
  ChangedArea unshown_;
  QElapsedTimer since_shown_;
};

}  // namespace trazel
