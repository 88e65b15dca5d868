#pragma once

#include <QApplication>
#include <QColor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QUrl>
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

// Drags the files (or addresses) onto the window over the widget's point and drops
// them there, as a file manager does. True when the window took the drop; what
// the drop opens comes once the event loop runs.
inline bool drop_on(QWidget* widget, QPoint at, const QList<QUrl>& urls) {
  QWidget* window = widget->window();
  const QPoint in_window = widget->mapTo(window, at);
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(in_window, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  enter.setAccepted(false);
  QApplication::sendEvent(window, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(in_window, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.setAccepted(false);
  QApplication::sendEvent(window, &drop);
  return drop.isAccepted();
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
