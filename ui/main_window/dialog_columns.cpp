/*
 * Resizes the columns of the details view, found by its object name; a dialog without that view is
 * left alone.
 */
#include "ui/main_window/dialog_columns.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>

namespace trazel {

void fit_file_columns(QFileDialog& dialog) {
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (details == nullptr) return;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  // Must follow the call above, which sets every column.
  header->setSectionResizeMode(0, QHeaderView::Stretch);
}

}  // namespace trazel
