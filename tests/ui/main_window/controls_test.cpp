/*
 * Tests the picture control and the colour swatch with mouse input sent to a small window, reading
 * the results from signals, grabbed pixels and sizes, and then tests three helpers that adjust a
 * file dialog's name list, column widths and position. Each case gets a new window from init, and
 * cleanup destroys it with its controls, so no case sees another's state. The dialog cases share
 * an order: point the dialog at a temporary folder, apply the helper, and only then show the
 * dialog. Folders are read in the background, so several checks wait for or retry what depends on
 * their contents.
 */
#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "tests/ui/window_test_support.h"
#include "ui/main_window/dialog_columns.h"
#include "ui/main_window/dialog_place.h"
#include "ui/main_window/dialog_popups.h"
#include "ui/main_window/picture_control.h"
#include "ui/main_window/shape_control.h"

namespace trazel {

using namespace test;

// The picture control and the shape on a bare window, driven through the window system.
class ControlsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<QWidget>();
    window_->resize(300, 200);
    // The window owns both controls as their parent; the members are plain pointers for the tests
    // to use.
    picture_ = new PictureControl(window_.get());
    picture_->setGeometry(10, 10, 60, 40);
    shape_ = new ShapeControl(window_.get());
    // With 17 pixels a side, the outline lies at 0 and 16, the inside runs from 1 to 15, and 8 is
    // the middle.
    shape_->setGeometry(200, 10, 17, 17);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Deletes the two controls along with the window, so picture_ and shape_ must not be used again
  // until init has set them anew.
  void cleanup() { window_.reset(); }

  void swatch_paints_fill_inside_black_outline_data() {
    QTest::addColumn<quint32>("fill");
    QTest::addColumn<QColor>("shown");
    QTest::newRow("white") << quint32{kWhite} << QColor(255, 255, 255);
    QTest::newRow("red in the low byte") << quint32{0x000000FFu} << QColor(255, 0, 0);
    QTest::newRow("blue in the high byte") << quint32{0x00FF0000u} << QColor(0, 0, 255);
    // Red sits in the low byte and blue in the third, so 0x00336699 reads as red 0x99, green 0x66
    // and blue 0x33.
    QTest::newRow("mixed") << quint32{0x00336699u} << QColor(0x99, 0x66, 0x33);
    QTest::newRow("no colour shows black") << quint32{kNoColor} << QColor(0, 0, 0);
  }
  void swatch_paints_fill_inside_black_outline() {
    QFETCH(quint32, fill);
    QFETCH(QColor, shown);
    shape_->set_fill_color(fill);
    // The value is kept as it was set, even where the painted colour differs, as with kNoColor,
    // which is drawn black.
    QCOMPARE(shape_->fill_color(), Color{fill});
    const QImage drawn = shape_->grab().toImage();
    for (const QPoint outline :
         {QPoint(0, 0), QPoint(16, 0), QPoint(0, 16), QPoint(16, 16), QPoint(8, 0), QPoint(0, 8)}) {
      QCOMPARE(drawn.pixelColor(outline), QColor(Qt::black));
    }
    // (1, 1) and (15, 15) are the first and last pixels inside the outline, so they also show that
    // it is one pixel thick.
    for (const QPoint inside : {QPoint(1, 1), QPoint(8, 8), QPoint(15, 15)}) {
      QCOMPARE(drawn.pixelColor(inside), shown);
    }
  }

  void swatch_reports_release_wherever_the_pointer_is() {
    QSignalSpy released(shape_, &ShapeControl::released);
    press_at(shape_, {8, 8});
    // Positions are relative to the swatch, which sits at (200, 10), so this is (50, 130) in the
    // window, well away from it. The held button keeps the mouse with the swatch.
    release_at(shape_, {-150, 120});
    QCOMPARE(released.count(), 1);
    click_at(shape_, {8, 8}, Qt::RightButton);
    QCOMPARE(released.count(), 2);
  }

  void any_button_presses_with_position_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
  }
  void any_button_presses_with_position() {
    QFETCH(Qt::MouseButton, button);
    QSignalSpy pressed(picture_, &PictureControl::pressed);
    press_at(picture_, {7, 9}, button);
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0), QVariantList({7, 9}));
    // Created after the press, so that only the moves made while the button is held are counted.
    QSignalSpy moved(picture_, &PictureControl::moved);
    // Held, the pointer leaves the control: moves keep arriving, outside positions included.
    move_to(picture_, {30, 20});
    move_to(picture_, {150, -5});
    release_at(picture_, {150, -5}, button);
    // Two moves and no third: the release at the last position adds none.
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.at(0), QVariantList({30, 20}));
    QCOMPARE(moved.at(1), QVariantList({150, -5}));
  }

  void moves_arrive_with_no_button_held() {
    QSignalSpy moved(picture_, &PictureControl::moved);
    // Qt sends moves without a held button only to widgets that track the mouse, so this fails if
    // the control stops tracking.
    move_to(picture_, {3, 4});
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.at(0), QVariantList({3, 4}));
  }

  void double_click_gives_press_double_click_press() {
    QStringList order;
    connect(picture_, &PictureControl::pressed, this,
            [&](int x, int y) { order << QString("press %1,%2").arg(x).arg(y); });
    connect(picture_, &PictureControl::double_clicked, this, [&] { order << "double-click"; });
    double_click_at(picture_, {12, 5});
    // Qt delivers the second press of a double click as a double-click event. The control must
    // report a press for it as well, and after the double-click, not before.
    QCOMPARE(order, QStringList({"press 12,5", "double-click", "press 12,5"}));
  }

  void click_is_a_left_press_and_release_over_the_control() {
    QSignalSpy clicked(picture_, &PictureControl::clicked);
    click_at(picture_, {5, 5});
    QCOMPARE(clicked.count(), 1);
    click_at(picture_, {5, 5}, Qt::RightButton);
    QCOMPARE(clicked.count(), 1);
    press_at(picture_, {5, 5});
    // The control is 60 x 40, so this release falls outside it and the press does not become a
    // click.
    release_at(picture_, {100, 100});
    QCOMPARE(clicked.count(), 1);
  }

  void bitmap_is_kept_as_rgb32_and_drawn_one_to_one() {
    QImage pixels(30, 20, QImage::Format_ARGB32);
    pixels.fill(QColor(10, 20, 30));
    pixels.setPixelColor(0, 0, QColor(200, 0, 0));
    pixels.setPixelColor(29, 19, QColor(0, 200, 0));
    picture_->show_bitmap(pixels);
    QVERIFY(picture_->holds_bitmap());
    QCOMPARE(picture_->picture().format(), QImage::Format_RGB32);
    QCOMPARE(picture_->size(), QSize(60, 40));  // no auto-size
    const QImage drawn = picture_->grab().toImage();
    QCOMPARE(drawn.pixelColor(0, 0), QColor(200, 0, 0));
    // The last pixel of the 30 x 20 bitmap. Stretched to the 60 x 40 control it would land around
    // (58, 38), and this spot would show the background colour instead.
    QCOMPARE(drawn.pixelColor(29, 19), QColor(0, 200, 0));
    QCOMPARE(drawn.pixelColor(15, 10), QColor(10, 20, 30));
  }

  void auto_size_takes_the_size_of_a_non_empty_picture() {
    picture_->set_auto_size(true);
    picture_->show_display_only(QImage(33, 44, QImage::Format_RGB32));
    QVERIFY(picture_->holds_picture());
    // A display-only picture counts as a picture but not as a bitmap, so code that needs a bitmap
    // has to ask holds_bitmap().
    QVERIFY(!picture_->holds_bitmap());
    QCOMPARE(picture_->geometry(), QRect(10, 10, 33, 44));
    // An empty picture is held, with no pixels; the control keeps its size.
    picture_->show_bitmap(QImage());
    // Holding a bitmap does not mean having pixels: after an empty image, only picture().isNull()
    // tells.
    QVERIFY(picture_->holds_bitmap());
    QVERIFY(picture_->picture().isNull());
    QCOMPARE(picture_->size(), QSize(33, 44));
  }

  void changed_bitmap_shows_after_repaint() {
    QImage white(60, 40, QImage::Format_RGB32);
    white.fill(Qt::white);
    picture_->show_bitmap(white);
    // Writes into the control's own pixels, with no new call to show_bitmap; the caller then names
    // the changed rectangle, here a single pixel.
    picture_->picture().setPixelColor(40, 30, QColor(1, 2, 3));
    picture_->bitmap_changed(QRect(40, 30, 1, 1));
    QCOMPARE(picture_->grab().toImage().pixelColor(40, 30), QColor(1, 2, 3));
  }

  // The name box's list of matching names can come up late, once the folder has
  // been read: after its dialog has closed, it must not.
  void a_file_dialogs_name_list_closes_with_it() {
    QTemporaryDir folder;
    write_files(folder, {"chart_a.bmp", "chart_b.bmp"});
    QFileDialog dialog(window_.get());
    open_in(dialog, folder);
    close_popups_with(dialog);
    auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(name_box != nullptr);
    // Fetched before the dialog is shown and kept, so the later checks can still reach the
    // completer while it is detached from the name box.
    QCompleter* completer = name_box->completer();
    QVERIFY(completer != nullptr);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    name_box->setFocus();
    QTest::keyClicks(name_box, "chart");
    // The list comes up once the folder's names have been read.
    QVERIFY(QTest::qWaitFor([&] {
      // Asked again on each try, because a single request made before the folder has been read
      // would find no names to list.
      completer->complete();
      return completer->popup()->isVisible();
    }));

    dialog.hide();
    QVERIFY(!completer->popup()->isVisible());
    // Nothing can bring the list up while the dialog is hidden: it has no box.
    QCOMPARE(completer->widget(), nullptr);

    // Shown again, the dialog offers its names as before.
    dialog.show();
    // The very same completer returns to the name box, not a new one in its place.
    QCOMPARE(name_box->completer(), completer);
  }

  // A folder typed and entered keeps the dialog up; the names the folder lists a moment
  // later wait for the next key typed, so no list lies over the dialog to eat a click.
  void a_folder_entered_lists_its_names_only_when_typed_into() {
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkdir("sub"));
    write_files(folder, {"sub/chart_a.bmp", "sub/chart_b.bmp"});
    QFileDialog dialog(window_.get());
    open_in(dialog, folder);
    close_popups_with(dialog);
    auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QCompleter* completer = name_box->completer();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    name_box->setFocus();
    // The full path is typed, so Enter moves the dialog into that folder.
    QTest::keyClicks(name_box, QDir(folder.path()).filePath("sub"));
    QTest::keyClick(name_box, Qt::Key_Return);
    QCOMPARE(dialog.directory().absolutePath(), QDir(folder.path()).filePath("sub"));
    // A list that must not appear gives no event to wait for, so the test allows time for the
    // folder to be read and then looks.
    QTest::qWait(300);
    QVERIFY(!completer->popup()->isVisible());
    QCOMPARE(completer->widget(), nullptr);

    QTest::keyClicks(name_box, "c");
    // One typed key is enough to give the name box its completer back.
    QCOMPARE(name_box->completer(), completer);
  }

  // The size, type and date of a file show whole in the details view, not cut short.
  void a_file_dialogs_columns_show_their_texts_whole() {
    QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath("puntos.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // 359,524 bytes, a little over 351 KiB, which gives the size column a text of several digits
    // to fit.
    file.write(QByteArray(351 * 1024 + 100, 'x'));
    file.close();
    QFileDialog dialog(window_.get());
    open_in(dialog, folder);
    fit_file_columns(dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    // The row appears once the folder has been read; before that there are no texts to measure.
    QTRY_COMPARE(details->model()->rowCount(details->rootIndex()), 1);
    QTest::qWait(50);
    // Starts at 1, as column 0, the file name, is not part of this check.
    for (int column = 1; column < details->header()->count(); ++column) {
      const QString text =
          details->model()->index(0, column, details->rootIndex()).data().toString();
      // The comparison is strict: a text exactly as wide as its column fails.
      QVERIFY2(details->fontMetrics().horizontalAdvance(text) < details->columnWidth(column),
               qPrintable(text));
    }
  }

  // A dialog larger than its window, or that would not fit on the screen centred over it,
  // comes up in the middle of the screen; one that fits over its window stays there.
  void a_dialog_comes_up_in_view_data() {
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("over_the_window");
    // On the test screen of 800 x 800.
    QTest::newRow("small, at the top left") << QRect(1, 20, 300, 200) << false;
    QTest::newRow("small, at the bottom right") << QRect(480, 630, 300, 150) << false;
    QTest::newRow("small, off the middle") << QRect(150, 120, 290, 230) << false;
    // The window's centre is near x = 50, so a dialog more than about 100 pixels wide, centred
    // there, would cross the left edge of the screen.
    QTest::newRow("large, partly off the screen") << QRect(-300, 60, 700, 650) << false;
    QTest::newRow("large, off the middle") << QRect(80, 60, 700, 650) << true;
  }
  void a_dialog_comes_up_in_view() {
    QFETCH(QRect, window);
    QFETCH(bool, over_the_window);
    // The expected places in the rows hold only for this screen size, so on any other the case
    // stops here.
    QCOMPARE(window_->screen()->availableGeometry(), QRect(0, 0, 800, 800));
    window_->setGeometry(window);
    QTemporaryDir folder;
    QFileDialog dialog(window_.get());
    open_in(dialog, folder);
    come_up_in_view(dialog);
    for (int time = 0; time < 2; ++time) {  // the second time as the first
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      const QRect screen = window_->screen()->availableGeometry();
      // For the 800 x 800 screen this centre is (399, 399), as QRect rounds down to whole pixels.
      const QPoint middle = over_the_window ? window_->frameGeometry().center() : screen.center();
      QVERIFY2((dialog.frameGeometry().center() - middle).manhattanLength() <= 2,
               qPrintable(QStringLiteral("dialog at %1,%2 %3x%4")
                              .arg(dialog.x())
                              .arg(dialog.y())
                              .arg(dialog.width())
                              .arg(dialog.height())));
      // The whole frame has to be on the screen, title bar and borders included.
      QVERIFY(screen.contains(dialog.frameGeometry()));
      dialog.hide();
    }
  }

 private:
  static void write_files(const QTemporaryDir& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) {
      QFile file(QDir(folder.path()).filePath(name));
      // A failed check here marks the test as failed but returns only from this helper; the
      // calling test carries on. The files are left empty, as their names are all that matters.
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
  }
  // The dialog as the window's own: the toolkit's, showing the folder.
  static void open_in(QFileDialog& dialog, const QTemporaryDir& folder) {
    // The toolkit's dialog is made of child widgets, which is what lets the tests find
    // "fileNameEdit" and "treeView" by name; a native dialog has none to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(folder.path());
  }

  std::unique_ptr<QWidget> window_;
  PictureControl* picture_ = nullptr;
  ShapeControl* shape_ = nullptr;
};

}  // namespace trazel

QTEST_MAIN(trazel::ControlsTest)
#include "controls_test.moc"
