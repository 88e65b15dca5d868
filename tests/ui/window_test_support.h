#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace trazel::test {

// Mouse input through the window system, so that Qt itself finds the widget
// under the pointer, grabs the mouse and makes double-clicks, as for a user.
inline QPoint window_point(QWidget* widget, QPoint at) {
  return widget->window()->windowHandle()->mapFromGlobal(widget->mapToGlobal(at));
}

inline void press_at(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mousePress(widget->window()->windowHandle(), button, {}, window_point(widget, at));
}

inline void release_at(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseRelease(widget->window()->windowHandle(), button, {}, window_point(widget, at));
}

inline void click_at(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(widget->window()->windowHandle(), button, {}, window_point(widget, at));
}

inline void double_click_at(QWidget* widget, QPoint at) {
  QTest::mouseDClick(widget->window()->windowHandle(), Qt::LeftButton, {},
                     window_point(widget, at));
}

inline void move_to(QWidget* widget, QPoint at) {
  QTest::mouseMove(widget->window()->windowHandle(), window_point(widget, at));
}

// The smallest rectangle holding every pixel that differs from the background.
inline QRect ink_rect(const QImage& image, QColor background) {
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) != background) {
        ink |= QRect(x, y, 1, 1);
      }
    }
  }
  return ink;
}

}  // namespace trazel::test
