// Shows the main window in the offscreen platform and loads one picture into it, as
// "Imagen" does after its dialog, so that the peak memory of a load can be measured:
// trazel_window_load [--hidden] [PATH]. Without a path only the window is shown, which gives
// the program's own memory; --hidden leaves the window unshown, and so without the screen
// buffer that the platform keeps for a shown window (at most the screen's size).
#include <QApplication>
#include <cstdio>
#include <exception>

#include "ui/main_window/t_form1.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QStringList arguments = QApplication::arguments().mid(1);
  const bool hidden = arguments.removeAll(QStringLiteral("--hidden")) > 0;
  trazel::TForm1 form;
  if (!hidden) form.show();
  QApplication::processEvents();
  if (!arguments.isEmpty()) {
    try {
      form.load_picture_file(arguments.first());
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "%s\n", failure.what());
      return 1;
    }
    // A shown picture is drawn once, as on the screen.
    QApplication::processEvents();
  }
  return 0;
}
