#pragma once

#include <QWidget>

#include "engine/color.h"

namespace trazel {

// A filled rectangle with a black one-pixel outline. The fill is a Color
// (0x00BBGGRR); the no-colour value shows as black.
class ShapeControl : public QWidget {
  Q_OBJECT

 public:
  explicit ShapeControl(QWidget* parent = nullptr);

  Color fill_color() const { return fill_; }
  void set_fill_color(Color color);

 signals:
  // A mouse button released after a press here, wherever the pointer then is.
  void released();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  Color fill_ = kWhite;
};

// The screen colour of a Color; the no-colour value is black.
QColor screen_color(Color color);

}  // namespace trazel
