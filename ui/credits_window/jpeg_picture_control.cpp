/*
 * Draws a JPEG at the widget's top left, decoding it on the first paint and reusing the pixels for
 * later ones. A decoding failure goes to the error box through the event queue, and painting then
 * stops at the size check.
 */
#include "ui/credits_window/jpeg_picture_control.h"

#include <QImage>
#include <QMetaObject>
#include <QPainter>
#include <exception>
#include <string>

#include "ui/error_box.h"

namespace trazel {

JpegPictureControl::JpegPictureControl(JpegPicture picture, QWidget* parent)
    : QWidget(parent), jpeg_(std::move(picture)) {}

const Bitmap& JpegPictureControl::decoded() {
  if (!decoded_) {
    // Kept empty after a failure, so a damaged picture is reported only once.
    decoded_.emplace();
    try {
      *decoded_ = jpeg_.decode();
    } catch (const std::exception& failure) {
      // The box waits until the painting is over.
      QMetaObject::invokeMethod(
          this, [message = std::string(failure.what())] { show_error_box(message); },
          Qt::QueuedConnection);
    }
  }
  return *decoded_;
}

void JpegPictureControl::paintEvent(QPaintEvent*) {
  const Bitmap& bitmap = decoded();
  if (bitmap.width == 0 || bitmap.height == 0) {
    return;
  }
  // The QImage borrows the bitmap's memory without copying it, so the bitmap must outlive it.
  const QImage image(reinterpret_cast<const uchar*>(bitmap.pixels.data()), bitmap.width,
                     bitmap.height, bitmap.width * 4, QImage::Format_RGB32);
  // A 200 x 100 picture in a 108 x 128 control is drawn at 108 x 54.
  const QSize fitted = image.size().scaled(size(), Qt::KeepAspectRatio);
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(QPoint(0, 0), fitted), image);
}

}  // namespace trazel
