// One run of the main window through every dialog that keeps state in Qt's
// settings: the colour dialog confirmed with a custom colour defined, the open
// and the save dialogs cancelled. Prints the first custom colour the run starts
// with. settings_run [--qt-defaults]: with the option, Qt's settings are left as
// Qt keeps them.
#include <QColorDialog>
#include <QFileDialog>
#include <cstdio>
#include <cstring>

#include "app/trazel_application.h"
#include "tests/ui/job_test_support.h"
#include "ui/main_window/t_form1.h"
#include "ui/run_only_settings.h"

int main(int argc, char** argv) {
  const bool qt_defaults = argc > 1 && std::strcmp(argv[1], "--qt-defaults") == 0;
  if (!qt_defaults) trazel::keep_qt_settings_for_the_run();
  trazel::TrazelApplication application(argc, argv);
  std::printf("%08x\n", QColorDialog::customColor(0).rgba());

  using trazel::test::DialogWatcher;
  trazel::TForm1 form;
  form.show();
  {
    const auto define_and_confirm = DialogWatcher::answer<QColorDialog>([](QColorDialog* dialog) {
      QColorDialog::setCustomColor(0, QColor(10, 20, 30));
      dialog->accept();
    });
    form.ShapeMouseUp();
  }
  const auto cancel = DialogWatcher::answer<QFileDialog>(
      [](QFileDialog* dialog) { dialog->reject(); }, DialogWatcher::Answer::Every);
  form.cmd_imgClick();
  form.SaveDialog->exec();
  return 0;
}
