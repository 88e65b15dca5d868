/*
 * Mouse events are caught at the QWindow, before the widgets get them. From the press of a button
 * other than the left alone until all buttons are up, route() consumes them and a copy goes to the
 * widget under the pointer.
 */
#include "ui/main_window/left_press_hold.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace trazel {

LeftPressHold::LeftPressHold(QWidget& window) : QObject(&window), window_(window) {
  window.installEventFilter(this);
}

bool LeftPressHold::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_) {
    // The window system's window exists from the first showing on.
    if (event->type() == QEvent::Show && !watching_input_ && window_.windowHandle() != nullptr) {
      watching_input_ = true;
      window_.windowHandle()->installEventFilter(this);
    }
    // Copies sent to the window itself come through here too and must pass, not be routed again.
    return false;
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
      return route(static_cast<QMouseEvent&>(*event));
    default:
      return false;
  }
}

bool LeftPressHold::route(QMouseEvent& event) {
  // buttons() already includes the button just pressed, so equality means no other is down. A
  // right press while the left is held leaves the hold alone.
  const bool first_press = event.type() == QEvent::MouseButtonPress &&
                           event.buttons() == event.button() && event.button() != Qt::LeftButton;
  if (first_press) unheld_ = true;
  if (!unheld_) return false;
  deliver_under_pointer(event);
  // Cleared after delivery, so the last release is still sent on.
  if (event.buttons() == Qt::NoButton) unheld_ = false;
  return true;
}

void LeftPressHold::deliver_under_pointer(const QMouseEvent& event) {
  const QPoint at = event.position().toPoint();
  if (!window_.rect().contains(at)) return;
  QWidget* target = window_.childAt(at);
  if (target == nullptr) target = &window_;
  QMouseEvent local(event.type(), target->mapFrom(&window_, event.position()),
                    event.scenePosition(), event.globalPosition(), event.button(), event.buttons(),
                    event.modifiers(), event.pointingDevice());
  QApplication::sendEvent(target, &local);
}

}  // namespace trazel
