#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPoint>
#include <cstdint>
#include <functional>

class QWidget;

namespace trazel {

// Tells when the frame around a top-level window changes. A window manager
// frames a window only once it is on the screen, and may set or change the
// frame later still, with no move or resize of the window; an outer size or a
// place computed before then left the frame out and is set again when this
// calls back.
class FrameWatch : public QObject, public QAbstractNativeEventFilter {
 public:
  FrameWatch(QWidget& window, std::function<void()> on_frame_changed);
  ~FrameWatch() override;

  // The frame as the window system tells it now: the widget's own frame
  // geometry keeps the one of the last move or resize, late frames left out.
  QMargins margins() const;

  // Places the window so that its frame's top left lies at `at`, by the client
  // area's place, so that where the frame ends up does not rest on a frame the
  // toolkit may not know yet.
  void move_frame_to(QPoint at) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEventFilter(const QByteArray& event_type, void* message, qintptr* result) override;

 private:
  void check_frame();

  QWidget& window_;
  std::function<void()> on_frame_changed_;
  QMargins margins_;
  // The X atom of the frame extents property; 0 away from X.
  std::uint32_t extents_atom_ = 0;
};

}  // namespace trazel
