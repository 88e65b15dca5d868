#include "ui/main_window/typed_names.h"

#include <QFileDialog>
#include <QLineEdit>

namespace trazel {

void keep_typed_names(QFileDialog& dialog) {
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (box == nullptr) return;
  // The selection follows the name box through this one connection of the dialog's.
  QObject::disconnect(box, SIGNAL(textChanged(QString)), &dialog,
                      SLOT(_q_autoCompleteFileName(QString)));
}

}  // namespace trazel
