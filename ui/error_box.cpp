#include "ui/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "platform/error_text.h"

namespace trazel {
namespace {

QPointer<QWidget> g_owner;

}  // namespace

void set_error_box_owner(QWidget* main_window) { g_owner = main_window; }

void show_error_box(const std::string& message) {
  // Not the active window: right after a dialog closed there may be none, or
  // another one, and a box without its owner opens in the middle of the screen.
  QWidget* owner = g_owner != nullptr ? g_owner.data() : QApplication::activeWindow();
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                  QString::fromStdString(error_box_text(message)), QMessageBox::Ok, owner);
  // A file name or typed text in the message must not be taken for markup.
  box.setTextFormat(Qt::PlainText);
  // The message can be selected and copied (a file name in it, say): by mouse, or
  // a click on it, Ctrl+A and Ctrl+C.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  // The window manager does not always give a new window the focus; Enter must
  // reach the box's button.
  QMetaObject::invokeMethod(
      &box,
      [&box] {
        box.raise();
        box.activateWindow();
      },
      Qt::QueuedConnection);
  box.exec();
}

}  // namespace trazel
