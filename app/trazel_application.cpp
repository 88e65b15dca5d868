/*
 * Catches a std::exception where Qt delivers events, so that it does not unwind into the event
 * loop, and reports the event as not handled.
 */
#include "app/trazel_application.h"

#include <exception>

#include "ui/error_box.h"
#include "ui/user_language.h"

namespace trazel {

TrazelApplication::TrazelApplication(int& argc, char** argv) : QApplication(argc, argv) {
  install_user_language();
}

bool TrazelApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    show_error_box(failure.what());
    return false;
  }
}

}  // namespace trazel
