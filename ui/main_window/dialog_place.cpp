#include "ui/main_window/dialog_place.h"

#include <QDialog>
#include <QEvent>
#include <QMargins>
#include <QRect>
#include <QScreen>

namespace trazel {
namespace {

// The frame the window manager puts around a window, as it has put one around the owner: the
// dialog's own is not known before it is mapped.
QMargins frame_of(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

class InView : public QObject {
 public:
  explicit InView(QDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
  }

 protected:
  // The dialog has its size and Qt's place when its Show event comes, before it is mapped.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_ && event->type() == QEvent::Show) place();
    return QObject::eventFilter(watched, event);
  }

 private:
  void place() {
    const QWidget* owner = dialog_.parentWidget() ? dialog_.parentWidget()->window() : nullptr;
    if (owner == nullptr || owner->screen() == nullptr) return;
    const QRect screen = owner->screen()->availableGeometry();
    const QRect window = owner->frameGeometry();
    const QMargins frame = frame_of(*owner);
    QRect outer = dialog_.geometry().marginsAdded(frame);
    outer.moveCenter(window.center());
    const bool covers_window = outer.width() > window.width() || outer.height() > window.height();
    if (!covers_window && screen.contains(outer)) {
      // Qt places it, as it does a dialog never moved (the dialog's own Show comes next).
      dialog_.setAttribute(Qt::WA_Moved, false);
      return;
    }
    outer.moveCenter(screen.center());
    // Placed by its client area, as its own frame is not known yet; moved, it keeps this
    // place rather than Qt's.
    dialog_.setGeometry(outer.marginsRemoved(frame));
  }

  QDialog& dialog_;
};

}  // namespace

void come_up_in_view(QDialog& dialog) { new InView(dialog); }

}  // namespace trazel
