#include "ui/run_only_settings.h"

#include <QSettings>

namespace trazel {

void keep_qt_settings_for_the_run() {
  // No file can lie under /dev/null: reading finds none, writing fails quietly.
  const QString nowhere = QStringLiteral("/dev/null");
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
      QSettings::setPath(format, scope, nowhere);
    }
  }
}

}  // namespace trazel
