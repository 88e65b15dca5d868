#include "ui/main_window/shape_control.h"

#include <QMouseEvent>
#include <QPainter>

namespace trazel {

QColor screen_color(Color color) {
  if (color == kNoColor) {
    return Qt::black;
  }
  return QColor(red_of(color), green_of(color), blue_of(color));
}

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent) {}

void ShapeControl::set_fill_color(Color color) {
  fill_ = color;
  update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), screen_color(fill_));
}

void ShapeControl::mousePressEvent(QMouseEvent* event) {
  // Taking the press keeps it from reaching the window as a press on its background.
  event->accept();
}

void ShapeControl::mouseReleaseEvent(QMouseEvent*) { emit released(); }

}  // namespace trazel
