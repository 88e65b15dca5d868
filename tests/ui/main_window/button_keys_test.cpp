#include <QApplication>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "tests/ui/shown_windows.h"
#include "ui/credits_window/t_form_cred.h"
#include "ui/main_window/t_form1.h"

namespace trazel {

// The keys that press a push button with the focus, on both windows.
class ButtonKeysTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { test::show_new_main_window(form_, &credits_); }
  void cleanup() {
    credits_.reset();
    form_.reset();
  }

  void focused_button_is_pressed_by_its_keys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("tabs");  // from "Imagen"; -1 for the credits window's button
    QTest::addColumn<int>("key");
    const auto rows = [](const char* button, int tabs) {
      for (const auto& [key_name, key] :
           {std::pair{"Return", Qt::Key_Return}, std::pair{"keypad Enter", Qt::Key_Enter},
            std::pair{"Space", Qt::Key_Space}}) {
        QTest::newRow(qPrintable(QString("%1, %2").arg(button, key_name)))
            << QString(button) << tabs << int{key};
      }
    };
    rows("cmd_img", 0);
    rows("cmd_rect", 1);
    rows("cmd_proc", 5);
    rows("cmd_ok", -1);
  }
  void focused_button_is_pressed_by_its_keys() {
    QFETCH(QString, button);
    QFETCH(int, tabs);
    QFETCH(int, key);
    QWidget* window = form_.get();
    if (tabs < 0) {
      form_->FormDblClick();
      window = credits_.get();
    }
    window->activateWindow();
    // A dialog counts as active with its main window: wait for its own activation.
    QTRY_COMPARE(QApplication::activeWindow(), window);
    if (tabs >= 0) {
      form_->cmd_img->setFocus();
      for (int step = 0; step < tabs; ++step) {
        QTest::keyClick(window->windowHandle(), Qt::Key_Tab);
      }
    }
    auto* pressed = window->findChild<QPushButton*>(button);
    QVERIFY(pressed != nullptr);
    QCOMPARE(QApplication::focusWidget(), pressed);

    QSignalSpy clicks(pressed, &QPushButton::clicked);
    // "Imagen" opens its dialog on the press: the dialog is closed again.
    QTimer close_dialogs;
    QObject::connect(&close_dialogs, &QTimer::timeout, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    close_dialogs.start(20);
    // Through the window system, to the widget with the focus, as a user's key.
    QTest::keyClick(window->windowHandle(), Qt::Key(key));
    close_dialogs.stop();
    QCOMPARE(clicks.count(), 1);
    if (button == "cmd_ok") QVERIFY(!credits_->isVisible());
  }

  void enter_on_an_edit_box_presses_no_button() {
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->dX->setFocus();
    QSignalSpy imagen(form_->cmd_img, &QPushButton::clicked);
    QSignalSpy referencias(form_->cmd_rect, &QPushButton::clicked);
    QSignalSpy procesar(form_->cmd_proc, &QPushButton::clicked);
    QTest::keyClick(form_->windowHandle(), Qt::Key_Return);
    QCOMPARE(imagen.count() + referencias.count() + procesar.count(), 0);
  }

 private:
  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFormCred> credits_;
};

}  // namespace trazel

QTEST_MAIN(trazel::ButtonKeysTest)
#include "button_keys_test.moc"
