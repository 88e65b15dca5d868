#include "ui/main_window/image_canvas.h"

#include <QRect>

#include "engine/failure.h"

namespace trazel {

ImageCanvas::ImageCanvas(PictureControl& control) : control_(control) {}

Color ImageCanvas::pixel(int x, int y) { return canvas(Use::Read).pixel(x, y); }

void ImageCanvas::set_fill_color(Color color) { canvas(Use::Read).set_fill_color(color); }

void ImageCanvas::draw_ellipse(int left, int top, int right, int bottom) {
  canvas(Use::Draw).draw_ellipse(left, top, right, bottom);
}

BitmapCanvas& ImageCanvas::canvas(Use use) {
  if (!control_.holds_picture()) {
    QImage blank(control_.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    control_.show_bitmap(std::move(blank));
  }
  if (!control_.holds_bitmap()) {
    throw Failure("Can only modify an image if it contains a bitmap");
  }
  QImage& picture = control_.picture();
  // Drawing into pixels shared with a copy of the picture would change the copy
  // too; bits() gives the picture pixels of its own first.
  const uchar* pixels = use == Use::Draw ? picture.bits() : picture.constBits();
  const bool same_picture = canvas_ && canvas_picture_ == control_.picture_count();
  if (!same_picture || pixels != canvas_pixels_) {
    const Color fill = same_picture ? canvas_->fill_color() : kWhite;
    // Read-only pixels are never written: a drawing first comes through bits().
    canvas_.emplace(reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(pixels)), picture.width(),
                    picture.height(), picture.bytesPerLine() / 4,
                    [this](int left, int top, int right, int bottom) {
                      control_.bitmap_changed(QRect(left, top, right - left, bottom - top));
                    });
    canvas_->set_fill_color(fill);
    canvas_pixels_ = pixels;
    canvas_picture_ = control_.picture_count();
  }
  return *canvas_;
}

}  // namespace trazel
