#include <QByteArray>

#include "app/trazel_application.h"
#include "ui/credits_window/t_form_cred.h"
#include "ui/error_box.h"
#include "ui/main_window/t_form1.h"
#include "ui/program_pictures.h"
#include "ui/run_only_settings.h"

int main(int argc, char** argv) {
  // The layout and the pictures are in screen pixels: no scaling for dense screens.
  qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  trazel::keep_qt_settings_for_the_run();

  trazel::TrazelApplication application(argc, argv);
  // Only the name: a display name would be appended to every window caption.
  application.setApplicationName(QString::fromUtf8(trazel::kApplicationTitle));
  application.setWindowIcon(trazel::program_icon());

  trazel::TForm1 form1;
  trazel::TFormCred form_cred;
  form1.set_credits_window(&form_cred);

  form1.show();
  application.exec();
  return 0;
}
