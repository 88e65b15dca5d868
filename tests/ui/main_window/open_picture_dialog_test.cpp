/*
 * Runs the picture dialog the way the program does and checks which name it returns and what its
 * preview shows when typing, clicking and the list's background reading get in each other's way.
 * run_dialog queues the user's part and then blocks in execute(), so the steps passed to it run
 * while the dialog is up. Those steps store what they see in local variables, and most checks
 * follow once the dialog has closed. init lays out two folders, "many" with 300 files and "other"
 * with one, for all tests.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "tests/platform/pictures/test_files.h"
#include "tests/ui/file_dialog_clicks.h"
#include "ui/main_window/open_picture_dialog.h"

namespace trazel {
namespace {

// Runs the dialog as "Imagen" does; the user's part runs once it is up. A dialog
// the user left open is cancelled.
bool run_dialog(OpenPictureDialog& dialog, const std::function<void()>& user) {
  // Queued before execute(), the step runs once the dialog's event loop starts. Capturing by
  // reference is fine because execute() does not return until the dialog has closed.
  QTimer::singleShot(0, &dialog, [&] {
    QApplication::setActiveWindow(&dialog);
    user();
    // Without this a step that leaves the dialog open would block execute() for good. The result
    // is then false, which tests use as a plain cancel. A QVERIFY failing inside the step leaves
    // just the step, so this line is still reached.
    if (dialog.isVisible()) dialog.reject();
  });
  return dialog.execute();
}

QLineEdit* name_box(OpenPictureDialog& dialog) {
  return dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QPushButton* open_button(OpenPictureDialog& dialog) {
  return dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))
      ->button(QDialogButtonBox::Open);
}

// Types over the name box's text, as a user who selected it first. Typed early, the
// keys reach the name box before the window system has made the dialog active, so the
// box does not hold the application's focus yet.
void type_name(OpenPictureDialog& dialog, const QString& name, bool early = false) {
  QLineEdit* box = name_box(dialog);
  // Done before setFocus, which then marks the box within its own window without giving it the
  // application's focus. QTest sends keys straight to the widget, so they arrive nonetheless.
  if (early) QApplication::setActiveWindow(nullptr);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, name);
  // Active again before the test goes on to press Enter.
  if (early) QApplication::setActiveWindow(&dialog);
}

// The list still reading its folder may select the folder itself, which makes
// the dialog grey its button and return the folder instead of the typed name.
void select_shown_folder(OpenPictureDialog& dialog) {
  auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
  // The root index stands for the shown folder itself. ClearAndSelect drops the selected files,
  // leaving the folder as the whole selection.
  list->selectionModel()->select(list->rootIndex(),
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

class OpenPictureDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    files_ = std::make_unique<TestFiles>();
    QDir().mkpath(path("many"));
    QDir().mkpath(path("other"));
    // Enough files that the list is still being read while the name is typed.
    for (int i = 0; i < 300; ++i) write("many/f" + QString::number(i) + ".bmp", "x");
    write("other/chart.bmp", "x");
  }
  void cleanup() { files_.reset(); }

  void enter_chooses_the_typed_name_as_it_stands_data() {
    QTest::addColumn<QString>("typed");  // {files} stands for the test's folder
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("stale_selection");
    QTest::addColumn<bool>("early");
    // Adds three rows per name: typed plainly, with the folder selected by the list after typing,
    // and typed before the dialog is active. The five calls below make 15 rows. QtTest stores a
    // const char* given to a row as a QString, which matches the columns.
    const auto row = [](const char* name, const char* typed, const char* chosen) {
      QTest::newRow(name) << typed << chosen << false << false;
      QTest::newRow(qPrintable(QString(name) + ", folder selected by the list"))
          << typed << chosen << true << false;
      QTest::newRow(qPrintable(QString(name) + ", typed before the dialog is active"))
          << typed << chosen << false << true;
    };
    row("full path in another folder", "{files}/other/chart.bmp", "other/chart.bmp");
    row("full path in the shown folder", "{files}/many/f3.bmp", "many/f3.bmp");
    row("name in the shown folder", "f12.bmp", "many/f12.bmp");
    // The dialog is expected to return a name that does not exist; finding the file is not its
    // task.
    row("missing file", "{files}/other/none.bmp", "other/none.bmp");
    // The name must come back without an extension added.
    row("name without extension", "{files}/other/chart", "other/chart");
  }
  void enter_chooses_the_typed_name_as_it_stands() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(bool, stale_selection);
    QFETCH(bool, early);
    OpenPictureDialog dialog;
    // Makes "many" the shown folder, so the row with "f12.bmp" alone means many/f12.bmp. The name
    // this puts in the box is replaced by type_name.
    dialog.selectFile(path("many/f7.bmp"));
    bool open_enabled = false;
    const bool accepted = run_dialog(dialog, [&] {
      type_name(dialog, QString(typed).replace("{files}", path("")), early);
      if (stale_selection) select_shown_folder(dialog);
      // Read before Enter, while the dialog is still up, and checked after the run, where a
      // failure ends the test and not just the step.
      open_enabled = open_button(dialog)->isEnabled();
      press_enter_in_name_box();
    });
    QVERIFY(open_enabled);
    QVERIFY(accepted);
    QCOMPARE(QDir::cleanPath(dialog.file_name()), path(chosen));
  }

  void open_button_chooses_the_typed_name_over_a_stale_selection() {
    OpenPictureDialog dialog;
    const bool accepted = run_dialog(dialog, [&] {
      dialog.setDirectory(path("many"));
      type_name(dialog, path("other/chart.bmp"));
      // Must come after the typing, so that the selection is the later of the two and could win
      // over the name.
      select_shown_folder(dialog);
      QTest::mouseClick(open_button(dialog), Qt::LeftButton);
    });
    QVERIFY(accepted);
    QCOMPARE(dialog.file_name(), path("other/chart.bmp"));
  }

  // A file clicked in the list, then another name typed over it: the typed name is opened
  // and previewed, the clicked one neither.
  void a_name_typed_over_a_clicked_file_wins_data() {
    // {files} is filled in by the test, since Qt Test calls data functions before init has made
    // the folder.
    QTest::addColumn<QString>("typed");  // {files} stands for the test's folder
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("previewed");  // the size the preview shows
    QTest::newRow("another file of the folder") << "b.bmp"
                                                << "other/b.bmp"
                                                << "40 x 30";
    QTest::newRow("a missing file") << "nuevo.bmp"
                                    << "other/nuevo.bmp"
                                    << "";
    // f3.bmp exists but holds a single letter, so there is no size to preview.
    QTest::newRow("a path into another folder") << "{files}/many/f3.bmp"
                                                << "many/f3.bmp"
                                                << "";
    QTest::newRow("the clicked file itself") << "a.bmp"
                                             << "other/a.bmp"
                                             << "20 x 10";
  }
  void a_name_typed_over_a_clicked_file_wins() {
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    QFETCH(QString, previewed);
    // The two sizes differ so that the size text tells which file is previewed.
    write("other/a.bmp", bmp(20, 10));
    write("other/b.bmp", bmp(40, 30));
    OpenPictureDialog dialog;
    QString shown_after_click;
    QString shown_after_typing;
    const bool accepted = run_dialog(dialog, [&] {
      dialog.setDirectory(path("other"));
      click_listed_file(dialog, "a.bmp");
      shown_after_click = dialog.findChild<QLabel*>("preview_size")->text();
      type_name(dialog, QString(typed).replace("{files}", path("")));
      // Read before Enter, so the preview has to follow the typing itself and not the choice.
      shown_after_typing = dialog.findChild<QLabel*>("preview_size")->text();
      press_enter_in_name_box();
    });
    QCOMPARE(shown_after_click, QString("20 x 10"));
    QCOMPARE(shown_after_typing, previewed);
    QVERIFY(accepted);
    QCOMPARE(QDir::cleanPath(dialog.file_name()), path(chosen));
  }

  void typed_folder_opens_it_and_keeps_the_dialog_up() {
    OpenPictureDialog dialog;
    bool still_up = false;
    QString shown_folder;
    const bool accepted = run_dialog(dialog, [&] {
      dialog.setDirectory(path("many"));
      type_name(dialog, path("other"));
      // The first Enter names a folder and just moves the dialog there. The second name is typed
      // without a path and must be looked up in that new folder, giving other/chart.bmp.
      press_enter_in_name_box();
      still_up = dialog.isVisible();
      shown_folder = dialog.directory().absolutePath();
      type_name(dialog, "chart.bmp");
      press_enter_in_name_box();
    });
    QVERIFY(still_up);
    QCOMPARE(shown_folder, path("other"));
    QVERIFY(accepted);
    QCOMPARE(dialog.file_name(), path("other/chart.bmp"));
  }

  void dialog_opens_with_the_preview_of_the_last_chosen_file() {
    // The first file of the list differs, so a preview of it shows apart.
    write("other/a.bmp", bmp(20, 10));
    write("other/chart.bmp", bmp(300, 200));
    OpenPictureDialog dialog;
    // The same dialog object is run twice; the first run makes the choice that the second one must
    // remember.
    QVERIFY(run_dialog(dialog, [&] {
      type_name(dialog, path("other/chart.bmp"));
      press_enter_in_name_box();
    }));

    QString shown_at_once;
    QString shown_once_listed;
    bool preview_button_enabled = false;
    // Nothing is chosen in this step, so run_dialog cancels the dialog and returns false.
    QVERIFY(!run_dialog(dialog, [&] {
      auto* size = dialog.findChild<QLabel*>(QStringLiteral("preview_size"));
      shown_at_once = size->text();
      auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("listView"));
      // The folder holds a.bmp and chart.bmp, so two rows mean that the list is complete. The
      // short wait after it lets a late selection of the first file arrive, which would change the
      // preview from 300 x 200 to 20 x 10.
      QVERIFY(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 2; }));
      QTest::qWait(50);
      shown_once_listed = size->text();
      preview_button_enabled =
          dialog.findChild<QPushButton*>(QStringLiteral("preview_button"))->isEnabled();
    }));
    QCOMPARE(shown_at_once, QString("300 x 200"));
    QCOMPARE(shown_once_listed, QString("300 x 200"));
    QVERIFY(preview_button_enabled);
  }

  void last_chosen_file_gone_or_unreadable_shows_no_preview_data() {
    QTest::addColumn<QByteArray>("content_afterwards");  // empty: the file is removed
    // Empty content stands for removing the file, so a file that exists but is empty cannot be
    // expressed as a row here.
    QTest::newRow("removed") << QByteArray();
    QTest::newRow("no longer a picture") << QByteArray("only words");
  }
  void last_chosen_file_gone_or_unreadable_shows_no_preview() {
    QFETCH(QByteArray, content_afterwards);
    write("other/chart.bmp", bmp(30, 20));
    OpenPictureDialog dialog;
    QVERIFY(run_dialog(dialog, [&] {
      type_name(dialog, path("other/chart.bmp"));
      press_enter_in_name_box();
    }));
    // Changed between the two runs of one dialog, so a preview kept from the first run would still
    // show 30 x 20.
    if (content_afterwards.isEmpty()) {
      QVERIFY(QFile::remove(path("other/chart.bmp")));
    } else {
      write("other/chart.bmp", content_afterwards);
    }
    QString shown;
    run_dialog(dialog, [&] { shown = dialog.findChild<QLabel*>("preview_size")->text(); });
    QCOMPARE(shown, QString());
  }

 private:
  // The colour plays no part in these tests; they read the size text alone.
  static QByteArray bmp(int width, int height) {
    const auto bytes = encoded(filled_image(width, height, Qt::darkCyan), "bmp");
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
  }
  // Cleaned so that it compares equal to the names the dialog returns. For an empty name it gives
  // the folder without a slash at the end, so "{files}/other" becomes a path with single slashes.
  QString path(const QString& name) const {
    return QDir::cleanPath(QString::fromStdString(files_->path(name.toStdString())));
  }
  void write(const QString& name, const QByteArray& content) const {
    files_->write(name.toStdString(), std::vector<std::uint8_t>(content.begin(), content.end()));
  }

  std::unique_ptr<TestFiles> files_;
};

}  // namespace trazel

QTEST_MAIN(trazel::OpenPictureDialogTest)
#include "open_picture_dialog_test.moc"
