/*
 * Drives the credits window beside a real main window: its fixed look, the double clicks that show
 * it, its place on the desktop, and how it hides, returns and behaves around modal dialogs. Qt
 * Test calls init and cleanup around each test function, and around each row of a data-driven one,
 * so no test inherits windows from another. Tests that need the window on show begin with a double
 * click, usually on the main window's background.
 */
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/jpeg_reader.h"
#include "tests/ui/shown_windows.h"
#include "tests/ui/window_test_support.h"
#include "ui/credits_window/t_form_cred.h"
#include "ui/main_window/t_form1.h"
#include "ui/program_pictures.h"

namespace trazel {

using namespace test;

// The credits window as start-up makes it: beside a shown main window, hidden.
class CreditsWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { show_new_main_window(form_, &credits_); }
  void cleanup() {
    // The main window is the credits window's parent and would delete it as a child, leaving
    // credits_ to delete it again. Going first, the credits window takes itself off its parent's
    // list.
    credits_.reset();
    form_.reset();
  }

  void window_properties() {
    QVERIFY(!credits_->isVisible());
    QCOMPARE(credits_->windowTitle(), QString::fromUtf8("Créditos  -  Trazels"));
    QCOMPARE(credits_->size(), QSize(416, 177));
    QCOMPARE(credits_->minimumSize(), QSize(416, 177));
    QCOMPARE(credits_->maximumSize(), QSize(416, 177));
    const Qt::WindowFlags flags = credits_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QCOMPARE(credits_->palette().color(QPalette::Window), QColor(Qt::white));
    // A dialog of the main window, which the window manager keeps with it.
    QCOMPARE(credits_->windowType(), Qt::Dialog);
    QCOMPARE(credits_->parentWidget(), form_.get());
  }

  void showing_restores_it_when_minimized_data() {
    QTest::addColumn<QString>("double_clicked");
    QTest::newRow("window background") << "Form1";
    QTest::newRow("picture control") << "Image1";
  }
  void showing_restores_it_when_minimized() {
    QFETCH(QString, double_clicked);
    QWidget* target =
        double_clicked == "Form1" ? static_cast<QWidget*>(form_.get()) : form_->Image1;
    // The first double click only brings the window up so that it can be minimized; the one under
    // test comes after and uses coordinates of its own target.
    double_click_at(form_.get(), {150, 200});
    QVERIFY(QTest::qWaitForWindowExposed(credits_.get()));
    credits_->showMinimized();
    QTRY_VERIFY(credits_->isMinimized());
    double_click_at(target, target == form_.get() ? QPoint(150, 200) : QPoint(50, 50));
    QVERIFY(credits_->isVisible());
    QTRY_VERIFY(!credits_->isMinimized());
    QCOMPARE(credits_->windowState() & Qt::WindowMinimized, Qt::WindowStates());
  }

  void controls_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("character_height");
    // Values must be streamed in the order and with the types of the addColumn calls. The row's
    // name is also the label's object name, by which controls() finds it.
    const auto row = [](const char* name, QPoint place, const char* text, bool bold, int height) {
      QTest::newRow(name) << place << QString::fromUtf8(text) << bold << height;
    };
    row("Label1", {8, 8}, "T r a z e l s  - ver 2.0", true, 16);
    row("Label2", {24, 40}, "Programado por :", true, 13);
    row("Label3", {64, 72}, "El equipo de Trazel", false, 13);
    row("Label4", {80, 88}, "trazel@example.org", false, 12);
    row("Label6", {24, 120}, "Proyecto Trazel", true, 13);
    row("Label5", {80, 144}, "Valparaíso, diciembre de 2026", false, 12);
  }
  void controls() {
    QFETCH(QPoint, place);
    QFETCH(QString, text);
    QFETCH(bool, bold);
    // Only the difference from the window's own font size is checked: Label1, at 16, must be 16 -
    // 12 = 4 pixels larger, and Label4, at 12, the same size.
    QFETCH(int, character_height);
    auto* label = credits_->findChild<QLabel*>(QTest::currentDataTag());
    QVERIFY(label != nullptr);
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().bold(), bold);
    // Bigger designed heights give bigger letters, 12 being the window font's.
    QCOMPARE(label->font().pixelSize() - credits_->font().pixelSize(), character_height - 12);
    // Sized to the text, and inside the window.
    QCOMPARE(label->size(), label->sizeHint());
    QVERIFY(credits_->rect().contains(label->geometry()));
  }

  void button_and_picture() {
    QCOMPARE(credits_->cmd_ok->objectName(), QString("cmd_ok"));
    QCOMPARE(credits_->cmd_ok->geometry(), QRect(312, 144, 75, 25));
    QCOMPARE(credits_->cmd_ok->text(), QString("Aceptar"));
    QCOMPARE(credits_->Image1->objectName(), QString("Image1"));
    QCOMPARE(credits_->Image1->geometry(), QRect(288, 8, 108, 128));
  }

  void picture_is_drawn_one_to_one() {
    const Bitmap expected = JpegPicture(credits_picture_file()).decode();
    QCOMPARE(expected.width, 108);
    QCOMPARE(expected.height, 128);
    // RGB32 pixels read as opaque, so the comparison is of colours alone. Matching each pixel at
    // the same place also rules out scaling and shifting.
    const QImage drawn = credits_->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < expected.height; ++y) {
      for (int x = 0; x < expected.width; ++x) {
        QCOMPARE(drawn.pixel(x, y), expected.at(x, y));
      }
    }
  }

  void background_double_click_shows_it_centred_on_the_desktop() {
    double_click_at(form_.get(), {150, 200});
    QVERIFY(credits_->isVisible());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(credits_->frameGeometry().topLeft(), desktop_centre_for(credits_->frameGeometry()));
  }

  void empty_picture_double_click_shows_it() {
    QVERIFY(!form_->Image1->holds_picture());
    double_click_at(form_->Image1, {50, 50});
    QVERIFY(credits_->isVisible());
    QCOMPARE(credits_->frameGeometry().topLeft(), desktop_centre_for(credits_->frameGeometry()));
  }

  void later_showings_keep_the_last_place() {
    double_click_at(form_.get(), {150, 200});
    QVERIFY(QTest::qWaitForWindowExposed(credits_.get()));
    // A place away from the centre, so that the last check can tell a kept place from a new
    // centring.
    credits_->move(17, 23);
    click_at(credits_->cmd_ok, {10, 10});
    QVERIFY(!credits_->isVisible());
    double_click_at(form_->Image1, {50, 50});
    QVERIFY(credits_->isVisible());
    QCOMPARE(credits_->frameGeometry().topLeft(), QPoint(17, 23));
  }

  // Escape closes it as "Aceptar" does, and it shows again at the same place.
  void escape_closes_it_as_aceptar_does() {
    double_click_at(form_.get(), {150, 200});
    QVERIFY(QTest::qWaitForWindowExposed(credits_.get()));
    QApplication::setActiveWindow(credits_.get());
    QTest::keyClick(credits_.get(), Qt::Key_Escape);
    QVERIFY(!credits_->isVisible());
    QVERIFY(form_->isVisible());
    double_click_at(form_.get(), {150, 200});
    QVERIFY(credits_->isVisible());
  }

  // A modal dialog of the program, the save dialog or an error box, comes up where the user
  // can use it: the stay-on-top window steps aside, and comes back at its place after.
  void it_steps_aside_for_a_modal_dialog() {
    double_click_at(form_.get(), {150, 200});
    QVERIFY(QTest::qWaitForWindowExposed(credits_.get()));
    credits_->move(40, 50);
    const QPoint place = credits_->frameGeometry().topLeft();
    // Starts as true so that only a real look at a hidden window can pass the test.
    bool shown_meanwhile = true;
    QDialog dialog(form_.get());
    // The zero timer fires inside the loop that exec() runs, so it sees the window while the
    // dialog is up; reject() then ends that loop.
    QTimer::singleShot(0, &dialog, [&] {
      shown_meanwhile = credits_->isVisible();
      dialog.reject();
    });
    dialog.exec();
    QVERIFY(!shown_meanwhile);
    QTRY_VERIFY(credits_->isVisible());
    QCOMPARE(credits_->frameGeometry().topLeft(), place);
  }

  void a_modal_dialog_leaves_it_hidden_when_it_was() {
    QDialog dialog(form_.get());
    QTimer::singleShot(0, &dialog, [&] { dialog.reject(); });
    dialog.exec();
    // Leaves the event loop time for a delayed showing, which a check straight after the dialog
    // could miss.
    QTest::qWait(20);
    QVERIFY(!credits_->isVisible());
  }

  void closing_hides_without_destroying() {
    double_click_at(form_.get(), {150, 200});
    QVERIFY(QTest::qWaitForWindowExposed(credits_.get()));
    // QPointer turns null when its object is deleted, so it can be asked even then, unlike the raw
    // pointer in credits_.
    QPointer<TFormCred> alive(credits_.get());
    QVERIFY(credits_->close());
    QVERIFY(!alive.isNull());
    QVERIFY(!credits_->isVisible());
    QVERIFY(form_->isVisible());
    double_click_at(form_.get(), {150, 200});
    QVERIFY(credits_->isVisible());
  }

  void main_window_stays_usable_while_it_shows() {
    double_click_at(form_.get(), {150, 200});
    QVERIFY(credits_->isVisible());
    form_->dX->clear();
    QTest::keyClicks(form_->dX, "42");
    QCOMPARE(form_->dX->text(), QString("42"));
  }

  void double_click_on_a_control_does_not_show_it_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("label") << "Label4" << QPoint(5, 6);
    QTest::newRow("bold label") << "Label3" << QPoint(4, 6);
    QTest::newRow("frame") << "Shape1" << QPoint(150, 150);
    QTest::newRow("frame outline") << "Shape1" << QPoint(168, 100);
    QTest::newRow("button") << "cmd_img" << QPoint(40, 12);
    QTest::newRow("edit") << "tol" << QPoint(10, 10);
    QTest::newRow("swatch") << "Shape" << QPoint(8, 8);
    QTest::newRow("eyedropper") << "img_got" << QPoint(10, 10);
  }
  void double_click_on_a_control_does_not_show_it() {
    QFETCH(QString, control);
    QFETCH(QPoint, at);
    auto* target = form_->findChild<QWidget*>(control);
    QVERIFY(target != nullptr);
    // The place, in the control's own coordinates, is mapped to the form's; the topmost child
    // there must be the control, or a user's double click would land on something else.
    QCOMPARE(form_->childAt(target->mapTo(form_.get(), at)), target);
    // "Imagen" and the swatch do their own click work, which opens a modal dialog.
    QTimer close_dialogs;
    // A modal dialog runs its own event loop inside double_click_at, which would not return until
    // it closed. The timer keeps firing in that loop and shuts the dialog; it repeats in case
    // another follows.
    QObject::connect(&close_dialogs, &QTimer::timeout, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    close_dialogs.start(20);
    double_click_at(target, at);
    close_dialogs.stop();
    QVERIFY(!credits_->isVisible());
  }

  void closing_the_main_window_ends_the_loop_while_it_shows() {
    double_click_at(form_.get(), {150, 200});
    QVERIFY(credits_->isVisible());
    // Closing is put off until exec() runs, as a quit before the loop starts would be lost. If the
    // credits window still kept the loop alive, exec() would not return.
    QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(!form_->isVisible());
  }

 private:
  // Centres the outer rectangle, frame included, on the virtual desktop, which spans the joined
  // screens. On one of 1920 x 1080 at (0, 0), a rectangle of 416 x 177 goes to ((1920 - 416) / 2,
  // (1080 - 177) / 2) = (752, 451), the half pixel dropped.
  static QPoint desktop_centre_for(const QRect& outer) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    return {desktop.left() + (desktop.width() - outer.width()) / 2,
            desktop.top() + (desktop.height() - outer.height()) / 2};
  }

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<TFormCred> credits_;
};

}  // namespace trazel

// Makes the main() that creates the QApplication and runs the test slots above.
QTEST_MAIN(trazel::CreditsWindowTest)
#include "credits_window_test.moc"
