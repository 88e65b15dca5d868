#pragma once

#include <QObject>
#include <QSize>
#include <functional>

class QWidget;

namespace trazel {

// Tells when the frame around a top-level window changes size. A window manager
// frames a window only once it is on the screen, so an outer size or a place
// computed before then left the frame out and is set again when this calls back.
class FrameWatch : public QObject {
 public:
  FrameWatch(QWidget& window, std::function<void()> on_frame_changed);

  // The frame's width and height together: outer size minus client size.
  QSize frame() const { return frame_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  std::function<void()> on_frame_changed_;
  QSize frame_;
};

}  // namespace trazel
