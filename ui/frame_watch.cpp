#include "ui/frame_watch.h"

#include <QEvent>
#include <QWidget>
#include <utility>

namespace trazel {
namespace {

QSize frame_of(const QWidget& window) { return window.frameGeometry().size() - window.size(); }

}  // namespace

FrameWatch::FrameWatch(QWidget& window, std::function<void()> on_frame_changed)
    : QObject(&window),
      window_(window),
      on_frame_changed_(std::move(on_frame_changed)),
      frame_(frame_of(window)) {
  window.installEventFilter(this);
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
  // The frame may be known from a move of the client area on, or only once the
  // window first paints on the screen.
  const QEvent::Type type = event->type();
  if (watched == &window_ && (type == QEvent::Move || type == QEvent::Resize ||
                              type == QEvent::Show || type == QEvent::Paint)) {
    const QSize frame = frame_of(window_);
    if (frame != frame_) {
      frame_ = frame;
      // Not in the middle of the window's own painting or geometry change.
      QMetaObject::invokeMethod(
          this, [this] { on_frame_changed_(); }, Qt::QueuedConnection);
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace trazel
