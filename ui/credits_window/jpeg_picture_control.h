#pragma once

#include <QWidget>
#include <optional>

#include "platform/bitmap.h"
#include "platform/jpeg_reader.h"

namespace trazel {

// A JPEG fitted to the control with its aspect kept, at the top left. The file's
// header is read when the control is made; its pixels are decoded when first drawn.
class JpegPictureControl : public QWidget {
  Q_OBJECT

 public:
  JpegPictureControl(JpegPicture picture, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Bitmap& decoded();

  JpegPicture jpeg_;
  std::optional<Bitmap> decoded_;
};

}  // namespace trazel
