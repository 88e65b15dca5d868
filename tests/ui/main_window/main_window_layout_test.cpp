/*
 * Checks a newly created main window against its designed layout: places, texts, stacking and tab
 * order of the controls, and what is drawn before a picture is loaded. Each test gets a window of
 * its own from init, so the expected numbers are those of a window that no load has resized.
 * Controls are mostly looked up or reported by object name, which makes these names part of what
 * is tested. The order of control_panel() is fixed here too, and the loading tests depend on it.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QtTest>
#include <memory>

#include "tests/ui/shown_windows.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window/t_form1.h"
#include "ui/program_pictures.h"

namespace trazel {
namespace {

// Kinds without a text, such as ShapeControl and PictureControl, fall through to an empty string,
// which is what their rows in controls_data expect.
QString text_of(const QWidget* control) {
  if (auto* button = qobject_cast<const QPushButton*>(control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(control)) return edit->text();
  if (auto* memo = qobject_cast<const QPlainTextEdit*>(control)) return memo->toPlainText();
  return {};
}

// A label as it would draw with room to spare on every side.
QImage unclipped_rendering(const QLabel* label) {
  // Font and palette are taken over so that the two renderings differ in nothing but the space
  // around the text. The filled background gives the ink measurement one known colour to tell the
  // text from.
  QLabel roomy(label->text());
  roomy.setFont(label->font());
  roomy.setPalette(label->palette());
  roomy.setAutoFillBackground(true);
  roomy.resize(label->width() + 40, label->height() + 20);
  return roomy.grab().toImage();
}

}  // namespace

class MainWindowLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { test::show_new_main_window(form_); }
  void cleanup() { form_.reset(); }

  // A row's name is the object name of the control it describes; controls() uses it to find the
  // widget. Places are left, top, width and height inside the window.
  void controls_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("bold");
    // In creation order, which is also the stacking order from the bottom.
    const auto row = [](const char* name, const char* kind, QRect geometry, const char* text,
                        bool visible = true, bool bold = false) {
      QTest::newRow(name) << QString(kind) << geometry << QString::fromUtf8(text) << visible
                          << bold;
    };
    row("Shape1", "trazel::ShapeControl", {8, 8, 169, 161}, "");
    row("Image1", "trazel::PictureControl", {5, 5, 105, 105}, "");
    // The blank after the caption is part of the expected text.
    row("Label1", "QLabel", {230, 78, 16, 13}, "dX ");
    row("Label2", "QLabel", {230, 104, 16, 13}, "dY ");
    row("Shape", "trazel::ShapeControl", {210, 128, 17, 17}, "");
    row("img_got", "trazel::PictureControl", {184, 126, 20, 20}, "");
    row("Label3", "QLabel", {257, 130, 10, 13}, "%", true, true);
    row("Label4", "QLabel", {185, 78, 13, 13}, "X0");
    row("Label5", "QLabel", {185, 102, 13, 13}, "Y0");
    row("cmd_img", "QPushButton", {184, 8, 89, 25}, "Imagen");
    row("cmd_rect", "QPushButton", {184, 40, 89, 25}, "Referencias");
    row("dX", "QLineEdit", {248, 72, 25, 21}, "11");
    row("dY", "QLineEdit", {248, 96, 25, 21}, "5");
    row("tol", "QLineEdit", {232, 126, 22, 21}, "5");
    row("cmd_proc", "QPushButton", {184, 152, 89, 25}, "Procesar");
    // The one control expected to be hidden, though its place and its initial text are still
    // checked.
    row("MemoDots", "QPlainTextEdit", {8, 128, 161, 57}, "MemoDots", false);
    row("X0", "QLineEdit", {202, 72, 25, 21}, "0");
    row("Y0", "QLineEdit", {202, 96, 25, 21}, "0");
  }

  void controls() {
    QFETCH(QString, kind);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(bool, visible);
    QFETCH(bool, bold);
    // The row's name doubles as the key for the lookup, so a renamed control fails at the check
    // for null below.
    const QString name = QTest::currentDataTag();
    auto* control = form_->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // Being a direct child of the window makes geometry() relative to the window, as the expected
    // places are.
    QCOMPARE(control->parentWidget(), form_.get());
    QCOMPARE(QString(control->metaObject()->className()), kind);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(text_of(control), text);
    // isVisible() also needs the window itself to be shown, which init has seen to.
    QCOMPARE(control->isVisible(), visible);
    QCOMPARE(control->font().bold(), bold);
  }

  void controls_stack_in_creation_order() {
    const QStringList expected = {"Shape1", "Image1", "Label1",   "Label2",   "Shape",    "img_got",
                                  "Label3", "Label4", "Label5",   "cmd_img",  "cmd_rect", "dX",
                                  "dY",     "tol",    "cmd_proc", "MemoDots", "X0",       "Y0"};
    QStringList stacked;
    // Qt keeps child widgets in stacking order in this list and moves them in it on raise() or
    // lower(), so it shows the order actually drawn. The dialogs are children too but windows of
    // their own, and are left out.
    for (QObject* child : form_->children()) {
      if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
        stacked << child->objectName();
      }
    }
    QCOMPARE(stacked, expected);
  }

  void window_properties() {
    QCOMPARE(form_->objectName(), QString("Form1"));
    QCOMPARE(form_->windowTitle(), QString("Trazel"));
    // Position and size include the frame; the places of the controls do not.
    QCOMPARE(form_->frameGeometry(), QRect(192, 119, 287, 226));
    QCOMPARE(form_->outer_width(), 287);
    QCOMPARE(form_->outer_height(), 226);
    // Equal limits would mean a window of fixed size.
    QVERIFY(form_->minimumSize() != form_->maximumSize());
    const Qt::WindowFlags flags = form_->windowFlags();
    QVERIFY(!flags.testFlag(Qt::CustomizeWindowHint));  // title, menu, minimize, maximize
    QVERIFY(!flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
    QVERIFY(form_->windowIcon().availableSizes().contains(QSize(20, 20)));
    QVERIFY(!form_->font().bold());
  }

  void dialogs_wait_hidden() {
    QCOMPARE(form_->opicture->objectName(), QString("opicture"));
    QCOMPARE(form_->SaveDialog->acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(form_->ColorDialog->currentColor(), QColor(Qt::black));
    // Compared as a whole, so a further option switched on would fail as well.
    QCOMPARE(form_->ColorDialog->options(), QColorDialog::DontUseNativeDialog);
    // The three dialogs have different classes; the casts give the list a single element type.
    for (QWidget* dialog :
         {static_cast<QWidget*>(form_->opicture), static_cast<QWidget*>(form_->ColorDialog),
          static_cast<QWidget*>(form_->SaveDialog)}) {
      QVERIFY(dialog->isWindow());
      QVERIFY(!dialog->isVisible());
    }
  }

  void tab_visits_buttons_and_edits_in_designed_order() {
    // Tab moves the focus, and focusWidget() is null while no window of the program is active, so
    // the window must be active before the first key.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    form_->cmd_img->setFocus();
    QStringList visited;
    // Eight steps go once round: seven other controls, then back to cmd_img, which shows that
    // nothing else takes part. The keys go to whichever control has the focus at that moment.
    for (int step = 0; step < 8; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
             QStringList({"cmd_rect", "dX", "dY", "tol", "cmd_proc", "X0", "Y0", "cmd_img"}));
  }

  void control_panel_lists_the_moving_controls_in_order() {
    QStringList names;
    for (QWidget* control : form_->control_panel()) {
      names << control->objectName();
    }
    // The order matters to the loading tests: they take the first entry, cmd_img, as the panel's
    // left and top edge and keep arrays of 15 for this list. Of the 18 controls, Shape1, Image1
    // and MemoDots are not in it.
    QCOMPARE(names,
             QStringList({"cmd_img", "cmd_rect", "Label1", "Label2", "dX", "dY", "Shape", "img_got",
                          "tol", "Label3", "cmd_proc", "Label4", "Label5", "X0", "Y0"}));
  }

  void labels_show_their_whole_text() {
    for (auto* label : form_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const QColor background = label->palette().color(QPalette::Window);
      const QRect drawn = test::ink_rect(label->grab().toImage(), background);
      const QRect whole = test::ink_rect(unclipped_rendering(label), background);
      // Sizes are compared and not positions, because the text sits elsewhere in the roomier
      // label: centred vertically, it is about 10 pixels lower there.
      QVERIFY2(drawn.size() == whole.size(), qPrintable(label->objectName()));
    }
  }

  void buttons_hold_their_captions() {
    for (auto* button : form_->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
      const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin);
      const QSize text = button->fontMetrics().size(Qt::TextSingleLine, button->text());
      // The caption needs the style's margin on both sides: with a margin of 4, for example, a
      // button 89 wide leaves 81 for the text.
      QVERIFY2(text.width() + 2 * margin <= button->width(), qPrintable(button->objectName()));
      QVERIFY2(text.height() <= button->height() - 4, qPrintable(button->objectName()));
    }
  }

  void picture_area_starts_as_white_frame() {
    QVERIFY(!form_->Image1->holds_picture());
    QVERIFY(form_->Image1->toolTip().isEmpty());
    QCOMPARE(form_->Image1->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(form_->Shape->fill_color(), kWhite);
    const QImage window = form_->grab().toImage();
    const QColor face = form_->palette().color(QPalette::Window);
    // Image1 starts at (5, 5) and Shape1 at (8, 8), so this point belongs to the picture alone.
    // Seeing the window's colour there, and the frame at (8, 8), shows that an empty picture
    // covers nothing.
    QCOMPARE(window.pixelColor(6, 6), face);               // under the empty picture, off the frame
    QCOMPARE(window.pixelColor(8, 8), QColor(Qt::black));  // the frame's outline
    QCOMPARE(window.pixelColor(60, 60), QColor(Qt::white));
    // Inside Shape1 but beyond Image1, which ends at 109.
    QCOMPARE(window.pixelColor(150, 150), QColor(Qt::white));
    // The frame's last pixel: 8 + 169 - 1 = 176 and 8 + 161 - 1 = 168.
    QCOMPARE(window.pixelColor(176, 168), QColor(Qt::black));
  }

  void eyedropper_is_drawn_one_to_one() {
    const QImage eyedropper = eyedropper_picture();
    QCOMPARE(eyedropper.size(), QSize(20, 20));
    const QImage drawn = form_->img_got->grab().toImage();
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 20; ++x) {
        // Compared by colour, so the two images may be stored in different formats.
        QCOMPARE(drawn.pixelColor(x, y), eyedropper.pixelColor(x, y));
      }
    }
  }

  void outer_size_is_set_with_the_frame() {
    // What the frame adds to the inner size; it depends on the window system, so it is measured
    // rather than assumed.
    const QSize frame = form_->frameGeometry().size() - form_->size();
    form_->set_outer_size(414, 260);
    QCOMPARE(form_->outer_width(), 414);
    QCOMPARE(form_->outer_height(), 260);
    QCOMPARE(form_->size(), QSize(414, 260) - frame);
  }

  void window_created_puts_the_state_at_its_start() {
    // Set to something other than the start, or the check below would hold without a reset. The
    // state is shared, so creating a second window resets it even while the first is still open.
    digitizing_state().stage = Stage::Traced;
    TForm1 another;
    QCOMPARE(digitizing_state().stage, Stage::NoPicture);
  }

 private:
  std::unique_ptr<TForm1> form_;
};

}  // namespace trazel

QTEST_MAIN(trazel::MainWindowLayoutTest)
#include "main_window_layout_test.moc"
