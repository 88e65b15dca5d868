#include "ui/error_box.h"

#include <QApplication>
#include <QMessageBox>

#include "platform/error_text.h"

namespace trazel {

void show_error_box(const std::string& message) {
  QMessageBox box(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle),
                  QString::fromStdString(error_box_text(message)), QMessageBox::Ok,
                  QApplication::activeWindow());
  // A file name or typed text in the message must not be taken for markup.
  box.setTextFormat(Qt::PlainText);
  // The message can be selected and copied (a file name in it, say): by mouse, or
  // a click on it, Ctrl+A and Ctrl+C.
  box.setTextInteractionFlags(Qt::TextSelectableByMouse);
  box.exec();
}

}  // namespace trazel
