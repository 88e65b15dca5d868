#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QtTest>

namespace trazel {

// Clicks a file of the folder shown in a file dialog's list, once the list has read it,
// as a user picks a file to start from.
inline void click_listed_file(QFileDialog& dialog, const QString& name) {
  // The list and the details view show the same files; one of them is in view.
  auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (list == nullptr || !list->isVisible()) {
    list = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
  }
  QVERIFY(list != nullptr && list->isVisible());
  const QString path = QDir(dialog.directory()).absoluteFilePath(name);
  const auto listed = [&]() -> QModelIndex {
    const QAbstractItemModel& model = *list->model();
    for (int i = 0; i < model.rowCount(list->rootIndex()); ++i) {
      const QModelIndex row = model.index(i, 0, list->rootIndex());
      if (row.data(QFileSystemModel::FilePathRole).toString() == path) return row;
    }
    return {};
  };
  QTRY_VERIFY(listed().isValid());
  const QModelIndex row = listed();
  list->scrollTo(row);
  // A click gives the list the focus, as the window system does on a desktop.
  list->setFocus(Qt::MouseFocusReason);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(row).center());
}

// Enter in the name box; it reaches the completion list when that is up.
inline void press_enter_in_name_box() {
  QWidget* popup = QApplication::activePopupWidget();
  QTest::keyClick(popup != nullptr ? popup : QApplication::focusWidget(), Qt::Key_Return);
}

}  // namespace trazel
