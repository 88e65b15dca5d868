#pragma once

#include <exception>
#include <string>

class QWidget;

namespace trazel {

// The application's title: the error box's caption and the taskbar text.
inline constexpr const char* kApplicationTitle = "Trazel";

// The standard error box: modal, caption the application title, the message with
// its full stop, a stop icon and a single OK button. It opens centred over the
// main window and takes the keyboard focus. Returns when it is closed.
void show_error_box(const std::string& message);

// The window the error box opens over; the main window sets itself at its creation.
void set_error_box_owner(QWidget* main_window);

// Runs one event handler. A failure escaping it ends just that handler: the error
// box shows it and the event loop goes on, so no exception unwinds through Qt.
template <typename Handler>
void run_guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& failure) {
    show_error_box(failure.what());
  }
}

}  // namespace trazel
