#include "ui/frame_watch.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>
#include <utility>

namespace trazel {
namespace {

std::uint32_t frame_extents_atom() {
  // Other platforms, the offscreen one of the tests among them, may offer an X
  // interface without a connection of the windows' own.
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) return 0;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) return 0;
  constexpr char kName[] = "_NET_FRAME_EXTENTS";
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, sizeof(kName) - 1, static_cast<const char*>(kName));
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : 0;
}

}  // namespace

FrameWatch::FrameWatch(QWidget& window, std::function<void()> on_frame_changed)
    : QObject(&window),
      window_(window),
      on_frame_changed_(std::move(on_frame_changed)),
      extents_atom_(frame_extents_atom()) {
  window.installEventFilter(this);
  if (extents_atom_ != 0) QCoreApplication::instance()->installNativeEventFilter(this);
}

FrameWatch::~FrameWatch() {
  if (extents_atom_ != 0) QCoreApplication::instance()->removeNativeEventFilter(this);
}

QMargins FrameWatch::margins() const {
  const QWindow* handle = window_.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

void FrameWatch::move_frame_to(QPoint at) const {
  const QMargins frame = margins();
  window_.setGeometry(QRect(at + QPoint(frame.left(), frame.top()), window_.size()));
}

bool FrameWatch::eventFilter(QObject* watched, QEvent* event) {
  // The frame may be known from a move of the client area on, or only once the
  // window first paints on the screen.
  const QEvent::Type type = event->type();
  if (watched == &window_ && (type == QEvent::Move || type == QEvent::Resize ||
                              type == QEvent::Show || type == QEvent::Paint)) {
    check_frame();
  }
  return QObject::eventFilter(watched, event);
}

bool FrameWatch::nativeEventFilter(const QByteArray& event_type, void* message,
                                   qintptr* /*result*/) {
  // The window manager sets the frame extents property whenever it frames the
  // window anew, even when the client area stays where it was.
  if (event_type != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  if (change->atom == extents_atom_ && window_.internalWinId() != 0 &&
      change->window == window_.internalWinId()) {
    // Queued: the toolkit reads the new extents only after this filter.
    QMetaObject::invokeMethod(
        this, [this] { check_frame(); }, Qt::QueuedConnection);
  }
  return false;
}

void FrameWatch::check_frame() {
  const QMargins frame = margins();
  if (frame != margins_) {
    margins_ = frame;
    // Not in the middle of the window's own painting or geometry change.
    QMetaObject::invokeMethod(
        this, [this] { on_frame_changed_(); }, Qt::QueuedConnection);
  }
}

}  // namespace trazel
