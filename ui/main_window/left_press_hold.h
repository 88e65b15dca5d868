#pragma once

#include <QObject>

class QMouseEvent;
class QWidget;

namespace trazel {

// Only a left press makes the pressed control hold the mouse until its release.
// The toolkit holds it for any button; while a press of another button alone is
// down, every mouse event of the window goes instead to whatever lies under the
// pointer (nothing, outside the window), as without a hold.
class LeftPressHold : public QObject {
 public:
  // Watches the window's mouse input from its first showing on.
  explicit LeftPressHold(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool route(QMouseEvent& event);
  void deliver_under_pointer(const QMouseEvent& event);

  QWidget& window_;
  bool watching_input_ = false;
  bool unheld_ = false;  // a press of another button alone is down
};

}  // namespace trazel
