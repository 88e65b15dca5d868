// Shows the main window in the offscreen platform and loads one picture into it, as
// "Imagen" does after its dialog, so that the peak memory of a load can be measured:
// trazel_window_load [PATH]. Without a path only the window is shown, which gives the
// program's own memory.
#include <QApplication>
#include <cstdio>
#include <exception>

#include "ui/main_window/t_form1.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  trazel::TForm1 form;
  form.show();
  QApplication::processEvents();
  if (argc > 1) {
    try {
      form.load_picture_file(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "%s\n", failure.what());
      return 1;
    }
    // The picture is drawn once, as on the screen.
    QApplication::processEvents();
  }
  return 0;
}
