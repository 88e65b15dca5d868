/*
 * Reads and drawings both go through canvas(), which makes sure the control holds a bitmap and
 * lays a BitmapCanvas straight over its pixel memory. That canvas reports the rectangle it drew to
 * changed(), which passes it to the control at once or gathers it while pacing. The control's
 * picture count ties the cached canvas and the remembered pixels to one picture, so neither is
 * used on a later one.
 */
#include "ui/main_window/image_canvas.h"

#include <QRect>
#include <algorithm>
#include <ranges>

#include "engine/failure.h"

namespace trazel {
namespace {

constexpr qint64 kDisplayPaceMs = 16;

}  // namespace

ImageCanvas::ImageCanvas(PictureControl& control) : control_(control) {}

Color ImageCanvas::pixel(int x, int y) { return canvas(Use::Read).pixel(x, y); }

// Setting a colour writes no pixels, so read access is enough and shared pixels stay shared.
// canvas() carries the colour over if a later drawing moves them.
void ImageCanvas::set_fill_color(Color color) { canvas(Use::Read).set_fill_color(color); }

void ImageCanvas::draw_ellipse(int left, int top, int right, int bottom) {
  // Fetched before remembering: this may give the control its first picture, and remember_box()
  // must copy from that one.
  BitmapCanvas& drawing = canvas(Use::Draw);
  if (remembering_) {
    remember_box(left, top, right, bottom);
  }
  drawing.draw_ellipse(left, top, right, bottom);
}

void ImageCanvas::start_remembering() {
  forget_drawings();
  remembering_ = true;
}

void ImageCanvas::forget_drawings() {
  covered_boxes_.clear();
  covered_pixels_.clear();
}

void ImageCanvas::remember_box(int left, int top, int right, int bottom) {
  // Only what was kept on the picture now shown can be put back on it.
  if (covered_picture_ != control_.picture_count()) {
    forget_drawings();
    covered_picture_ = control_.picture_count();
  }
  const QImage& picture = control_.picture();
  // Right and bottom are exclusive, QRect's are inclusive, hence the - 1. Left -5 and right 10
  // keep columns 0 to 9; a box wholly off the picture comes out empty.
  const QRect box(
      QPoint(std::clamp(left, 0, picture.width()), std::clamp(top, 0, picture.height())),
      QPoint(std::clamp(right, 0, picture.width()) - 1,
             std::clamp(bottom, 0, picture.height()) - 1));
  if (box.isEmpty()) return;
  covered_boxes_.push_back(box);
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    covered_pixels_.insert(covered_pixels_.end(), row + box.left(), row + box.right() + 1);
  }
}

void ImageCanvas::take_back_drawings() {
  if (control_.holds_bitmap() && covered_picture_ == control_.picture_count()) {
    QImage& picture = control_.picture();
    ChangedArea taken_back;
    // The pixels lie end to end in drawing order, so each box is found by stepping back its width
    // times height. After boxes of 6 and 4 pixels, the second starts at 6 and the first at 0.
    // Where they overlap, the first holds the older pixels and must be written last.
    auto pixels_end = covered_pixels_.end();
    for (const QRect& box : std::views::reverse(covered_boxes_)) {
      auto from = pixels_end - static_cast<std::ptrdiff_t>(box.width()) * box.height();
      pixels_end = from;
      for (int y = box.top(); y <= box.bottom(); ++y, from += box.width()) {
        std::copy(from, from + box.width(),
                  reinterpret_cast<QRgb*>(picture.scanLine(y)) + box.left());
      }
      taken_back.add(box);
    }
    control_.bitmap_changed(taken_back.take());
  }
  forget_drawings();
}

void ImageCanvas::start_pacing() {
  pacing_ = true;
  since_shown_.start();
}

void ImageCanvas::stop_pacing() {
  pacing_ = false;
  if (!unshown_.empty()) {
    control_.show_changes_now(unshown_.take());
  }
}

void ImageCanvas::changed(const QRect& area) {
  if (!pacing_) {
    control_.bitmap_changed(area);
    return;
  }
  unshown_.add(area);
  // No timer runs here: changes 5 and 12 ms after the last showing wait, and one at 17 ms sends
  // all three.
  if (since_shown_.hasExpired(kDisplayPaceMs)) {
    control_.bitmap_changed(unshown_.take());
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
    throw Failure(FailureCode::ImageHoldsNoBitmap);
  }
  QImage& picture = control_.picture();
  // Drawing into pixels shared with a copy of the picture would change the copy
  // too; bits() gives the picture pixels of its own first.
  const uchar* pixels = use == Use::Draw ? picture.bits() : picture.constBits();
  const bool same_picture = canvas_ && canvas_picture_ == control_.picture_count();
  // bits() can move the pixels of the same picture, so the address is compared as well as the
  // count.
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
