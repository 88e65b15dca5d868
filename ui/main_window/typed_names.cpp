#include "ui/main_window/typed_names.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace trazel {
namespace {

// Whether every file selected in the list is the one the name box names.
bool selection_names(const QItemSelectionModel& selection, const QFileDialog& dialog,
                     const QString& text) {
  const QString typed = QDir::cleanPath(dialog.directory().absoluteFilePath(text));
  const QModelIndexList rows = selection.selectedRows();
  return std::all_of(rows.begin(), rows.end(), [&typed](const QModelIndex& row) {
    return QDir::cleanPath(row.data(QFileSystemModel::FilePathRole).toString()) == typed;
  });
}

}  // namespace

void keep_typed_names(QFileDialog& dialog) {
  auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (box == nullptr) return;
  // The selection follows the name box through this one connection of the dialog's.
  QObject::disconnect(box, SIGNAL(textChanged(QString)), &dialog,
                      SLOT(_q_autoCompleteFileName(QString)));
  // The list and the details view share one selection.
  auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (list == nullptr) return;
  QObject::connect(box, &QLineEdit::textChanged, &dialog, [&dialog, list](const QString& text) {
    QItemSelectionModel* selection = list->selectionModel();
    if (selection != nullptr && !selection_names(*selection, dialog, text)) {
      selection->clearSelection();
    }
  });
}

}  // namespace trazel
