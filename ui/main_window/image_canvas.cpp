#include "ui/main_window/image_canvas.h"

#include <QRect>
#include <algorithm>
#include <cstring>
#include <ranges>

#include "engine/failure.h"

namespace trazel {
namespace {

constexpr qint64 kDisplayPaceMs = 16;

}  // namespace

ImageCanvas::ImageCanvas(PictureControl& control) : control_(control) {}

Color ImageCanvas::pixel(int x, int y) { return canvas(Use::Read).pixel(x, y); }

void ImageCanvas::set_fill_color(Color color) { canvas(Use::Read).set_fill_color(color); }

void ImageCanvas::draw_ellipse(int left, int top, int right, int bottom) {
  BitmapCanvas& drawing = canvas(Use::Draw);
  if (remembering_) {
    remember_box(left, top, right, bottom);
  }
  drawing.draw_ellipse(left, top, right, bottom);
}

void ImageCanvas::start_remembering() {
  covered_.clear();
  remembering_ = true;
}

void ImageCanvas::remember_box(int left, int top, int right, int bottom) {
  // Only what was kept on the picture now shown can be put back on it.
  if (covered_picture_ != control_.picture_count()) {
    covered_.clear();
    covered_picture_ = control_.picture_count();
  }
  const QImage& picture = control_.picture();
  const QPoint from(std::clamp(left, 0, picture.width()), std::clamp(top, 0, picture.height()));
  const QPoint to(std::clamp(right, 0, picture.width()), std::clamp(bottom, 0, picture.height()));
  if (from.x() < to.x() && from.y() < to.y()) {
    covered_.push_back(
        {from, picture.copy(QRect(from, QSize(to.x() - from.x(), to.y() - from.y())))});
  }
}

void ImageCanvas::take_back_drawings() {
  if (control_.holds_bitmap() && covered_picture_ == control_.picture_count()) {
    QImage& picture = control_.picture();
    ChangedArea taken_back;
    for (const Covered& box : std::views::reverse(covered_)) {
      const auto row_bytes = static_cast<std::size_t>(box.pixels.width()) * 4;
      for (int row = 0; row < box.pixels.height(); ++row) {
        std::memcpy(picture.scanLine(box.at.y() + row) + box.at.x() * 4,
                    box.pixels.constScanLine(row), row_bytes);
      }
      taken_back.add(QRect(box.at, box.pixels.size()));
    }
    control_.update(taken_back.take());
  }
  covered_.clear();
}

void ImageCanvas::start_pacing() {
  pacing_ = true;
  since_shown_.start();
}

void ImageCanvas::stop_pacing() {
  pacing_ = false;
  if (!unshown_.empty()) {
    control_.repaint(unshown_.take());
  }
}

void ImageCanvas::changed(const QRect& area) {
  if (!pacing_) {
    control_.bitmap_changed(area);
    return;
  }
  unshown_.add(area);
  if (since_shown_.hasExpired(kDisplayPaceMs)) {
    control_.update(unshown_.take());
    since_shown_.start();
  }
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
                      changed(QRect(left, top, right - left, bottom - top));
                    });
    canvas_->set_fill_color(fill);
    canvas_pixels_ = pixels;
    canvas_picture_ = control_.picture_count();
  }
  return *canvas_;
}

}  // namespace trazel
