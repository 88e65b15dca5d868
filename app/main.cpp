#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/trazel_application.h"
#include "ui/credits_window/t_form_cred.h"
#include "ui/error_box.h"
#include "ui/main_window/t_form1.h"
#include "ui/program_pictures.h"
#include "ui/run_only_settings.h"

int main(int argc, char** argv) {
  // Read before any window, so that --help needs no display.
  trazel::StartCommand command;
  try {
    command = trazel::read_command_line(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const trazel::UsageError& error) {
    std::cerr << "trazel: " << error.what() << " (try 'trazel --help')\n";
    return 2;
  }
  if (command.request == trazel::StartRequest::Help) {
    std::cout << trazel::start_help_text();
    return 0;
  }
  if (command.request == trazel::StartRequest::Version) {
    std::cout << "trazel " << TRAZEL_VERSION << '\n';
    return 0;
  }

  // The layout and the pictures are in screen pixels: no scaling for dense screens.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  trazel::keep_qt_settings_for_the_run();

  // The toolkit gets no arguments of its own: the command line is the program's.
  int toolkit_argc = 1;
  trazel::TrazelApplication application(toolkit_argc, argv);
  // Only the name: a display name would be appended to every window caption.
  application.setApplicationName(QString::fromUtf8(trazel::kApplicationTitle));
  application.setWindowIcon(trazel::program_icon());

  trazel::TForm1 form1;
  trazel::TFormCred form_cred(&form1);
  form1.set_credits_window(&form_cred);

  form1.show();
  if (command.picture) {
    // Its full path, as the dialog gives it.
    form1.open_picture_once_shown(
        QFileInfo(QFile::decodeName(command.picture->c_str())).absoluteFilePath());
  }
  application.exec();
  return 0;
}
