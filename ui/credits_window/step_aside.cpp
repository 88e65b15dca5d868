/*
 * Keeps a window hidden while modal windows are up, by filtering the events of the whole
 * application. Show events enter each modal window in a list and Hide events take it out; the Hide
 * that empties the list queues the window's return.
 */
#include "ui/credits_window/step_aside.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace trazel {
namespace {

class StepAside : public QObject {
 public:
  // The window is the parent, so Qt deletes the filter along with it.
  explicit StepAside(QWidget& window) : QObject(&window), window_(window) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool modal_window =
        widget != nullptr && widget != &window_ && widget->isWindow() && widget->isModal();
    if (modal_window && event->type() == QEvent::Show && !dialogs_.contains(widget)) {
      dialogs_.append(widget);
      // A window already hidden when the first dialog comes up leaves the flag false, so closing
      // that dialog does not show it.
      if (window_.isVisible()) {
        stepped_aside_ = true;
        window_.hide();
      }
    } else if (modal_window && event->type() == QEvent::Hide && dialogs_.removeAll(widget) > 0) {
      dialogs_.removeAll(QPointer<QWidget>());  // those destroyed meanwhile
      if (dialogs_.isEmpty() && stepped_aside_) {
        stepped_aside_ = false;
        // Back once the dialog is gone, so that the focus returns where the dialog took it.
        QMetaObject::invokeMethod(
            this, [this] { come_back(); }, Qt::QueuedConnection);
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void come_back() {
    if (!dialogs_.isEmpty()) return;
    // The earlier value is put back so that later showings activate the window as before.
    const bool without_activating = window_.testAttribute(Qt::WA_ShowWithoutActivating);
    window_.setAttribute(Qt::WA_ShowWithoutActivating, true);
    window_.show();
    window_.setAttribute(Qt::WA_ShowWithoutActivating, without_activating);
  }

  QWidget& window_;
  QList<QPointer<QWidget>> dialogs_;
  bool stepped_aside_ = false;
};

}  // namespace

void step_aside_for_modal_dialogs(QWidget& window) { new StepAside(window); }

}  // namespace trazel
