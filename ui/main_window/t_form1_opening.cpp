#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <utility>

#include "ui/error_box.h"
#include "ui/main_window/t_form1.h"

namespace trazel {
namespace {

// The one local file that a drag carries; empty for anything else.
QString dragged_file(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls()) return {};
  const QList<QUrl> urls = data->urls();
  if (urls.size() != 1 || !urls.front().isLocalFile()) return {};
  return urls.front().toLocalFile();
}

}  // namespace

void TForm1::open_picture_once_shown(const QString& path) { picture_once_shown_ = path; }

void TForm1::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // The first painting comes once the window manager has framed the window.
  if (picture_once_shown_.isEmpty()) return;
  QMetaObject::invokeMethod(
      this,
      [this, path = std::exchange(picture_once_shown_, QString())] {
        run_guarded([&] { open_picture(path); });
      },
      Qt::QueuedConnection);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!trace_running() && !dragged_file(event->mimeData()).isEmpty()) {
    event->acceptProposedAction();
  }
}

void TForm1::dropEvent(QDropEvent* event) {
  const QString path = dragged_file(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // Opened once the drop has ended, so that an error box does not keep the
  // program the file came from waiting.
  QMetaObject::invokeMethod(
      this, [this, path] { run_guarded([&] { open_picture(path); }); }, Qt::QueuedConnection);
}

}  // namespace trazel
