/*
 * Makes code fail inside real windows and checks the error box that follows: its wording, its
 * place and focus, and that the program goes on afterwards. A modal box blocks the call that
 * opened it, so two helpers start a timer first, run the failing action, and let the timer read
 * and close the box from inside the box's own event loop. They return what they saw, or an empty
 * optional when no box came up, and the tests compare that. One case lets an exception leave an
 * event handler with no guard around it, so the tests run under the program's own application
 * class.
 */
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>

#include "app/trazel_application.h"
#include "engine/failure.h"
#include "tests/ui/window_test_support.h"
#include "ui/error_box.h"
#include "ui/main_window/t_form1.h"

namespace trazel {
namespace {

struct SeenBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  qsizetype button_count;
  Qt::TextFormat format;
};

// Runs an action; the message box it opens is read and then closed with OK.
std::optional<SeenBox> box_opened_by(const std::function<void()>& action) {
  // Stays empty when no box comes up, which tells that case apart from a box with an empty text.
  std::optional<SeenBox> seen;
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Ticks that come before the box is up, or while another kind of dialog is modal, do nothing
    // and leave it to a later tick.
    if (box == nullptr) return;
    // Values are copied out before the click below, as the box need not outlive it. The timer
    // keeps running, so if an action opened two boxes in turn, the last one would be returned.
    seen = SeenBox{box->windowTitle(),     box->text(),           box->icon(),
                   box->standardButtons(), box->buttons().size(), box->textFormat()};
    // Ends the box's modal loop; until then action() cannot return.
    box->button(QMessageBox::Ok)->click();
  });
  watcher.start();
  action();
  return seen;
}

// Where a box opened and what the keyboard reached.
struct BoxPlacement {
  QWidget* parent = nullptr;
  QPoint centre;
  bool active = false;
  bool focus_on_ok = false;
  bool closed_by_enter = false;
};

// Runs an action; the message box it opens is read, then answered with Enter
// through the window system, as the user's key; OK is clicked if Enter failed.
std::optional<BoxPlacement> placement_of_box_opened_by(const std::function<void()>& action) {
  std::optional<BoxPlacement> seen;
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || seen) return;
    // Stopped before qWaitFor, which runs the event loop itself, where the timer would go on
    // ticking. One call therefore answers one box.
    watcher.stop();
    seen = BoxPlacement{box->parentWidget(), box->frameGeometry().center()};
    // Activation comes from the window system and can lag behind the box. The outcome is recorded,
    // not asserted here, so the box still gets closed when it never becomes active.
    seen->active = QTest::qWaitFor([box] { return QApplication::activeWindow() == box; }, 1000);
    seen->focus_on_ok = QApplication::focusWidget() == box->button(QMessageBox::Ok);
    QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    // Read before the fallback click, so it stays false when OK had to be clicked. The fallback
    // keeps a failed check from leaving the test blocked.
    seen->closed_by_enter = !box->isVisible();
    if (box->isVisible()) box->button(QMessageBox::Ok)->click();
  });
  watcher.start();
  action();
  return seen;
}

// A widget whose key handler fails, with nothing of ours around the call.
class FailingKeyWidget : public QWidget {
 public:
  int keys_handled = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    // Counted before the throw, so a key that fails counts as well.
    ++keys_handled;
    if (event->key() == Qt::Key_F) throw Failure(FailureCode::StreamReadError);
  }
};

}  // namespace

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // The last character decides: in these rows a letter or digit gains a full stop, while a full
  // stop, a closing parenthesis, a blank or an empty message is left as it is.
  void box_shows_message_with_its_full_stop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << "x"
                            << "x.";
    QTest::newRow("digit") << "5"
                           << "5.";
    QTest::newRow("full stop") << "."
                               << ".";
    QTest::newRow("parenthesis") << "Unknown picture file extension (.dib)"
                                 << "Unknown picture file extension (.dib)";
    QTest::newRow("blank") << "ends in a blank "
                           << "ends in a blank ";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("quote") << "'1,5x' is not a valid floating point value"
                           << "'1,5x' is not a valid floating point value.";
    // The test passes the message on as UTF-8, where the ñ takes two bytes; it must come back as
    // one character.
    QTest::newRow("accented letter") << QString::fromUtf8("Año") << QString::fromUtf8("Año.");
    QTest::newRow("markup stays text") << "Cannot open file <b>a</b>.bmp"
                                       << "Cannot open file <b>a</b>.bmp.";
  }
  void box_shows_message_with_its_full_stop() {
    QFETCH(QString, message);
    QFETCH(QString, text);
    const auto seen = box_opened_by([&] { show_error_box(message.toStdString()); });
    QVERIFY(seen.has_value());
    QCOMPARE(seen->caption, QString("Trazel"));
    QCOMPARE(seen->text, text);
    QCOMPARE(seen->icon, QMessageBox::Critical);
    QCOMPARE(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // standardButtons() leaves out custom buttons, so the count is what shows that OK stands
    // alone.
    QCOMPARE(seen->button_count, 1);
    QCOMPARE(seen->format, Qt::PlainText);
  }

  void failure_in_a_guarded_handler_reaches_the_box_and_the_next_click_runs() {
    QWidget window;
    auto* button = new QPushButton("Procesar", &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int runs = 0;
    QString changed_before_failure;
    QObject::connect(button, &QPushButton::clicked, [&] {
      run_guarded([&] {
        ++runs;
        // Work done before the failure is kept: the guard reports the error and undoes nothing.
        changed_before_failure = "kept";
        throw Failure(FailureCode::ToleranceOutOfRange);
      });
    });
    // The second round shows that the first failure left the button working: runs is 1 after the
    // first click and 2 after the second.
    for (int click = 1; click <= 2; ++click) {
      const auto seen = box_opened_by([&] { QTest::mouseClick(button, Qt::LeftButton); });
      QVERIFY(seen.has_value());
      QCOMPARE(seen->text, QString("La tolerancia debe estar entre 0 y 100."));
      QCOMPARE(runs, click);
    }
    QCOMPARE(changed_before_failure, QString("kept"));
  }

  void box_opens_over_the_main_window_with_the_focus_data() {
    QTest::addColumn<QString>("before");
    QTest::newRow("main window active") << "main window";
    QTest::newRow("another window active") << "other window";
    QTest::newRow("right after the open dialog closed") << "open dialog";
  }
  void box_opens_over_the_main_window_with_the_focus() {
    QFETCH(QString, before);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget other;
    other.setGeometry(700, 500, 200, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QWidget* active = before == "other window" ? &other : static_cast<QWidget*>(&form);
    active->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), active);

    std::function<void()> failing = [] {
      run_guarded([] { throw Failure(FailureCode::StreamReadError); });
    };
    // Declared outside the branch so that it still ticks while the action runs further down. It
    // reacts to file dialogs and the box's own timer to message boxes, so neither answers the
    // other's dialog.
    QTimer answer_dialog;
    if (before == "open dialog") {
      // "Imagen" with the name of a missing file typed in and Enter.
      failing = [&form] { test::click_at(form.cmd_img, {10, 10}); };
      QObject::connect(&answer_dialog, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        // Stopped before Enter is sent, so that no later tick types into the dialog again.
        answer_dialog.stop();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(QStringLiteral("/nonexistent/missing.bmp"));
        QTest::keyClick(name, Qt::Key_Return);
      });
      answer_dialog.start(10);
    }
    const auto seen = placement_of_box_opened_by(failing);
    QVERIFY(seen.has_value());
    QCOMPARE(seen->parent, &form);
    const QPoint off_centre = seen->centre - form.frameGeometry().center();
    // Allows for the rounding of centres to whole pixels: an offset of (1, -1) adds up to 2 and
    // passes, (2, 1) adds up to 3 and fails.
    QVERIFY2(off_centre.manhattanLength() <= 2,
             qPrintable(QString("%1, %2").arg(off_centre.x()).arg(off_centre.y())));
    QVERIFY(seen->active);
    QVERIFY(seen->focus_on_ok);
    QVERIFY(seen->closed_by_enter);
  }

  void failure_escaping_any_event_handler_reaches_the_box_and_the_loop_goes_on() {
    FailingKeyWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const auto seen = box_opened_by([&] { QTest::keyClick(&widget, Qt::Key_F); });
    QVERIFY(seen.has_value());
    QCOMPARE(seen->text, QString("Stream read error."));
    QCOMPARE(seen->caption, QString("Trazel"));
    QTest::keyClick(&widget, Qt::Key_A);
    // F threw and A did not, yet both were counted: the widget still gets keys after the failure.
    QCOMPARE(widget.keys_handled, 2);
  }
};

}  // namespace trazel

int main(int argc, char** argv) {
  // QTEST_MAIN would build a plain QApplication. This object must exist before any widget does.
  trazel::TrazelApplication application(argc, argv);
  trazel::ErrorBoxTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "error_box_test.moc"
