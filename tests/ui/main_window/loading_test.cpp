/*
 * Drives picture loading in the main window as a user would, through the "Imagen" dialog or a
 * dropped file, and checks the window, the stage and the picks afterwards. A test writes a file
 * into its own folder, passes the path to click_imagen, then either calls verify_loaded or
 * compares two snapshots. The panel positions recorded in init, before a load moves them, are the
 * base for the expected layout. digitizing_state() lives outside the window and starts over when a
 * window is created, so tests set its stage after init.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "engine/failure.h"
#include "platform/jpeg_reader.h"
#include "tests/platform/pictures/test_files.h"
#include "tests/ui/shown_windows.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window/open_picture_dialog.h"
#include "ui/main_window/t_form1.h"

namespace trazel {
namespace {

// QByteArray copies the bytes it is given here, so the result stays valid after the vector is
// gone.
QByteArray bytes_of(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                    static_cast<qsizetype>(bytes.size()));
}

// Every pixel differs from its neighbours, so a shifted or mixed picture shows.
QImage gradient_picture(int width, int height) {
  // One pixel to the right adds 1 to red and 7 to blue, one down adds 1 to green and 3 to blue,
  // all modulo 256: (0, 0) is 0,0,0, (1, 0) is 1,0,7 and (0, 1) is 0,1,3. The colours repeat after
  // 256 columns, so in a picture 300 wide (256, 0) equals (0, 0).
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgb(x % 256, y % 256, (7 * x + 3 * y) % 256));
    }
  }
  return image;
}

QByteArray bmp_of(const QImage& image) { return bytes_of(encoded(image, "bmp")); }

// The smallest rectangle holding every pixel of exactly this colour.
QRect rect_of_color(const QImage& image, QColor color) {
  // Starts as a null rectangle; uniting that with a pixel gives the pixel itself. A colour found
  // nowhere therefore yields a rectangle for which isEmpty() holds, which the preview test uses to
  // see that an old picture is gone.
  QRect found;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == color) found |= QRect(x, y, 1, 1);
    }
  }
  return found;
}

// What a click on "Imagen" showed.
struct ImagenRun {
  bool dialog_seen = false;
  QString name_filled_in;  // the full name the dialog opened with
  // Has no value when no message box came up, which is how tests tell a load that went through
  // from a refused one.
  std::optional<QString> error;
};

// The dialog's list of files, as the user sees it, without folders.
QStringList listed_files(QFileDialog& dialog) {
  // Like fileTypeCombo and fileNameEdit further down, this is an object name inside Qt's own file
  // dialog. A native system dialog has no such children, so these lookups need the dialog drawn by
  // Qt.
  auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
  const auto* files = qobject_cast<const QFileSystemModel*>(view->model());
  QStringList names;
  // The model reads a folder in the background, so the row count can still grow after the dialog
  // is up. Callers repeat this function with QTRY_COMPARE until the list matches.
  for (int row = 0; row < files->rowCount(view->rootIndex()); ++row) {
    const QModelIndex index = files->index(row, 0, view->rootIndex());
    if (!files->isDir(index)) names.append(index.data().toString());
  }
  // Sorted here so that the expected lists do not depend on the order in the view.
  names.sort();
  return names;
}

}  // namespace

class LoadingTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init and cleanup around each test function and each row of its data, so no row
  // sees the window or the files of another.
  void init() {
    files_ = std::make_unique<TestFiles>();
    test::show_new_main_window(form_);
    const auto panel = form_->control_panel();
    // Taken before a load shifts the panel; verify_loaded and least_outer_height compute from
    // these positions. An index means the same control here as in control_panel().
    for (std::size_t i = 0; i < panel.size(); ++i) designed_[i] = panel[i]->geometry();
  }
  void cleanup() {
    form_.reset();
    files_.reset();
  }

  // Maximized, the window stays where and as large as it is; the picture shows one to one
  // in it with the panel beside it.
  void a_maximized_window_keeps_its_place_and_size() {
    form_->showMaximized();
    // The window system may carry out the request later, so the comparison is repeated until it
    // holds or times out.
    QTRY_COMPARE(form_->frameGeometry(), form_->screen()->availableGeometry());
    const QRect maximized = form_->frameGeometry();
    const QImage picture = gradient_picture(300, 200);
    QVERIFY(!click_imagen(write("chart.bmp", bmp_of(picture))).error);
    QVERIFY(form_->isMaximized());
    QCOMPARE(form_->frameGeometry(), maximized);
    // The picture starts 5 pixels in, and 5 more separate it from the panel, so the first button
    // lands at x 310, just as in a window that is not maximized.
    QCOMPARE(form_->Image1->geometry(), QRect(5, 5, 300, 200));
    QCOMPARE(form_->cmd_img->x(), 5 + 300 + 5);
  }

  void example_picture_then_another_size_land_the_panel_beside_each() {
    const QString first = write("chart.bmp", bmp_of(gradient_picture(300, 200)));
    const ImagenRun run = click_imagen(first);
    QVERIFY(run.dialog_seen);
    QVERIFY(!run.error);
    // The outer size is 300 + 114 by 200 + 60. The panel was designed with its left edge at 184
    // and now starts at 300 + 10, a shift of 126: dX goes from 248 to 374 and Label3 from 257 to
    // 383.
    QCOMPARE(form_->outer_width(), 414);
    QCOMPARE(form_->outer_height(), 260);
    QCOMPARE(form_->Image1->geometry(), QRect(5, 5, 300, 200));
    QCOMPARE(form_->cmd_img->x(), 310);
    QCOMPARE(form_->cmd_rect->x(), 310);
    QCOMPARE(form_->dX->x(), 374);
    QCOMPARE(form_->Label3->x(), 383);
    verify_loaded(gradient_picture(300, 200));
    QCOMPARE(digitizing_state().stage, Stage::PictureLoaded);

    // The same file name is written anew for each size, so a picture remembered by name would
    // show. All three are too low for the panel: even 90 + 60 = 150 is less than the 185 pixels
    // plus frame it needs, so the height comes from least_outer_height(). The width still follows
    // the picture, down to 1 + 114 = 115.
    for (const QSize size : {QSize(120, 90), QSize(640, 30), QSize(1, 1)}) {
      const QImage picture = gradient_picture(size.width(), size.height());
      QVERIFY(!click_imagen(write("other.bmp", bmp_of(picture))).error);
      verify_loaded(picture);
    }
  }

  void failed_load_shows_its_message_and_changes_nothing_data() {
    // Qt Test calls a data function before init, when files_ and form_ hold nothing. The rows
    // therefore carry names and contents, and the test itself writes the file and fills in {path}.
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QByteArray>>("content");
    QTest::addColumn<QString>("message");  // {path} stands for the file's full name
    const QByteArray bitmap = bmp_of(gradient_picture(40, 30));
    const QByteArray jpeg = bytes_of(encoded(gradient_picture(40, 30), "jpg"));
    QString jpeg_reader_message;
    // This message is worded by the JPEG decoder, so it is obtained from decode_jpeg with the same
    // bytes that chart.jpg gets below, instead of being written out here.
    try {
      decode_jpeg(std::span(reinterpret_cast<const std::uint8_t*>(bitmap.data()),
                            static_cast<std::size_t>(bitmap.size())));
    } catch (const Failure& failure) {
      jpeg_reader_message = QString::fromStdString(failure.what());
    }
    // Without a caught message the row for the renamed bitmap would expect a lone full stop.
    QVERIFY(!jpeg_reader_message.isEmpty());

    const auto row = [](const char* case_name, const char* name,
                        const std::optional<QByteArray>& content, const QString& message) {
      QTest::newRow(case_name) << QString(name) << content << message;
    };
    // No content means that no file is written, so the path leads nowhere.
    row("missing file", "missing.bmp", std::nullopt, "Cannot open file {path}.");
    row("JPEG file", "photo.jpg", jpeg, "Bitmap image is not valid.");
    // The two .jpg files fail in different ways: a real JPEG is refused as not being a bitmap,
    // while bitmap bytes under that name bring up the JPEG reader's own message with a full stop
    // added.
    row("bitmap named as a JPEG", "chart.jpg", bitmap, jpeg_reader_message + ".");
    // The message quotes the extension with its dot; for a name without one just the dot is left,
    // as in the next row.
    row("unknown extension", "chart.dib", bitmap, "Unknown picture file extension (.dib)");
    row("no extension", "chart", bitmap, "Unknown picture file extension (.)");
    // A bitmap's file header takes 14 bytes, so 13 stop one short of it. The 26 characters of
    // notes.bmp are long enough for a header but have the wrong content, and cut.bmp breaks off in
    // the pixels.
    row("shorter than the file header", "short.bmp", bitmap.left(13), "Stream read error.");
    row("text", "notes.bmp", "Not a picture, only words.", "Bitmap image is not valid.");
    row("pixels end early", "cut.bmp", bitmap.left(bitmap.size() - 100), "Stream read error.");
  }
  void failed_load_shows_its_message_and_changes_nothing() {
    QFETCH(QString, name);
    QFETCH(std::optional<QByteArray>, content);
    QFETCH(QString, message);
    QVERIFY(!click_imagen(write("before.bmp", bmp_of(gradient_picture(300, 200)))).error);
    // A load that succeeds sets PictureLoaded. Were the stage left at that value, a failed load
    // that also set it would go unnoticed.
    digitizing_state().stage = Stage::Traced;
    const Snapshot before = snapshot();

    const QString path = content ? write(name, *content) : files_path(name);
    const ImagenRun run = click_imagen(path);
    // value_or turns a missing error box into a readable mismatch instead of reading an empty
    // optional.
    QCOMPARE(run.error.value_or("no error box"), QString(message).replace("{path}", path));
    verify_unchanged(before);
  }

  // A file dropped on the window opens as if chosen in "Imagen"; anything but one
  // local file is refused.
  void a_dropped_file_opens_as_in_imagen() {
    const QImage picture = gradient_picture(120, 90);
    const QString chart = write("chart.bmp", bmp_of(picture));
    QVERIFY(test::drop_on(form_.get(), {250, 20}, {QUrl::fromLocalFile(chart)}));
    // The drop may be answered before the file has been read, so the test waits for the picture.
    QVERIFY(QTest::qWaitFor([&] { return form_->Image1->holds_picture(); }));
    verify_loaded(picture);
    QCOMPARE(digitizing_state().stage, Stage::PictureLoaded);
    // The dialog proposes it next time, as after "Imagen".
    QCOMPARE(form_->opicture->file_name(), chart);
  }

  void a_dropped_file_that_fails_changes_nothing() {
    QVERIFY(!click_imagen(write("before.bmp", bmp_of(gradient_picture(300, 200)))).error);
    digitizing_state().stage = Stage::Traced;
    const Snapshot before = snapshot();
    const QString jpeg = write("photo.jpg", bytes_of(encoded(gradient_picture(40, 30), "jpg")));
    QStringList texts;
    QTimer boxes;
    // The timer has to be running before the drop: a message box runs an event loop of its own,
    // and code after the drop may have to wait until the box is closed. The ticks still arrive
    // inside that loop.
    connect(&boxes, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        texts.append(box->text());
        box->button(QMessageBox::Ok)->click();
      }
    });
    boxes.start(10);
    // Dropped on the picture rather than on the window itself, so a drop over a child control is
    // covered too.
    QVERIFY(test::drop_on(form_->Image1, {50, 50}, {QUrl::fromLocalFile(jpeg)}));
    QVERIFY(QTest::qWaitFor([&] { return !texts.isEmpty(); }));
    QCOMPARE(texts, QStringList{"Bitmap image is not valid."});
    verify_unchanged(before);
  }

  void only_one_local_file_is_taken_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    const QUrl chart = QUrl::fromLocalFile(QDir::temp().filePath("chart.bmp"));
    // The same file twice still counts as two.
    QTest::newRow("two files") << QList<QUrl>{chart, chart};
    QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.org/chart.bmp")};
    QTest::newRow("nothing") << QList<QUrl>{};
  }
  void only_one_local_file_is_taken() {
    QFETCH(QList<QUrl>, urls);
    QVERIFY(!test::drop_on(form_.get(), {250, 20}, urls));
  }

  void extension_in_any_case_loads_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("capitals") << "CHART.BMP";
    QTest::newRow("mixed") << "Chart.bMp";
  }
  void extension_in_any_case_loads() {
    QFETCH(QString, name);
    const QImage picture = gradient_picture(50, 40);
    // An unknown extension ends in an error box, so a comparison that minded capitals would fail
    // here.
    QVERIFY(!click_imagen(write(name, bmp_of(picture))).error);
    verify_loaded(picture);
    QCOMPARE(digitizing_state().stage, Stage::PictureLoaded);
  }

  void empty_file_is_a_picture_without_pixels() {
    QVERIFY(!click_imagen(write("chart.bmp", bmp_of(gradient_picture(300, 200)))).error);
    QVERIFY(!click_imagen(write("empty.bmp", QByteArray())).error);
    // The layout counts a width of 0: the outer width is 0 + 114 and the panel starts at 0 + 10.
    // Image1 nevertheless keeps the 300 x 200 place of the picture before, so verify_loaded, which
    // expects a place of the picture's own size, does not fit this case.
    QCOMPARE(form_->outer_width(), 114);
    QCOMPARE(form_->outer_height(), least_outer_height());
    QCOMPARE(form_->cmd_img->x(), 10);
    QCOMPARE(form_->Image1->geometry(), QRect(5, 5, 300, 200));
    QVERIFY(form_->Image1->picture().isNull());
    QCOMPARE(digitizing_state().stage, Stage::PictureLoaded);
  }

  void load_keeps_picks_hint_cursor_swatch_and_texts_and_drops_the_old_markers() {
    QVERIFY(!click_imagen(write("first.bmp", bmp_of(gradient_picture(300, 200)))).error);
    // A reference, so the checks at the end see what the load did to the shared state; picks is a
    // copy taken before the load to compare with.
    DigitizingState& state = digitizing_state();
    state.stage = Stage::Traced;
    state.pick_mode = PickMode::LowerRef;
    state.ref_x = {12, 250};
    state.ref_y = {20, 180};
    state.start_x = 40;
    state.start_y = 77;
    state.curve_color = 0x00123456;
    const DigitizingState picks = state;
    form_->Image1->setToolTip(QString::fromUtf8(kHintLowerRef));
    form_->Image1->setCursor(Qt::CrossCursor);
    form_->Shape->set_fill_color(0x00FF0000);
    form_->dX->setText("7,5");
    form_->MemoDots->setPlainText("1\t2");
    // A marker on the first picture.
    form_->Image1->picture().setPixel(10, 10, qRgb(255, 255, 0));

    // Pixel (10, 10) also lies inside this smaller picture, so a marker left over from the first
    // would make verify_loaded fail.
    const QImage second = gradient_picture(200, 150);
    QVERIFY(!click_imagen(write("second.bmp", bmp_of(second))).error);
    verify_loaded(second);
    QCOMPARE(state.stage, Stage::PictureLoaded);
    QCOMPARE(state.pick_mode, picks.pick_mode);
    QCOMPARE(state.ref_x, picks.ref_x);
    QCOMPARE(state.ref_y, picks.ref_y);
    QCOMPARE(state.start_x, picks.start_x);
    QCOMPARE(state.start_y, picks.start_y);
    QCOMPARE(state.curve_color, picks.curve_color);
    QCOMPARE(form_->Image1->toolTip(), QString::fromUtf8(kHintLowerRef));
    QCOMPARE(form_->Image1->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(form_->Shape->fill_color(), Color{0x00FF0000});
    QCOMPARE(form_->dX->text(), QString("7,5"));
    QCOMPARE(form_->MemoDots->toPlainText(), QString("1\t2"));
  }

  void cancel_changes_nothing() {
    Snapshot before = snapshot();
    ImagenRun run = click_imagen(std::nullopt);
    QVERIFY(run.dialog_seen);
    QVERIFY(!run.error);
    verify_unchanged(before);

    QVERIFY(!click_imagen(write("chart.bmp", bmp_of(gradient_picture(300, 200)))).error);
    // The second round cancels with a picture loaded and at a stage that a new load would set
    // back.
    digitizing_state().stage = Stage::StartTaken;
    before = snapshot();
    QVERIFY(!click_imagen(std::nullopt).error);
    verify_unchanged(before);
  }

  void dialog_opens_with_the_name_chosen_last() {
    QVERIFY(click_imagen(std::nullopt).name_filled_in.isEmpty());
    const QString missing = files_path("missing.bmp");
    QVERIFY(click_imagen(missing).error);
    // The name is proposed again even though its load failed.
    QCOMPARE(click_imagen(std::nullopt).name_filled_in, missing);
    const QString chart = write("chart.bmp", bmp_of(gradient_picture(30, 20)));
    QVERIFY(!click_imagen(chart).error);
    QCOMPARE(click_imagen(std::nullopt).name_filled_in, chart);
  }

  void file_types_are_listed_with_all_first_and_selected() {
    const QStringList types = {
        "All (*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)",
        "JPEG Image File (*.jpg)",
        "JPEG Image File (*.jpeg)",
        "Bitmaps (*.bmp)",
        "Icons (*.ico)",
        "Enhanced Metafiles (*.emf)",
        "Metafiles (*.wmf)",
    };
    OpenPictureDialog dialog;
    QCOMPARE(dialog.nameFilters(), types);
    QCOMPARE(dialog.selectedNameFilter(), types.first());
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    QVERIFY(combo != nullptr);
    QCOMPARE(combo->currentText(), types.first());
  }

  void each_file_type_lists_its_files() {
    for (const char* name : {"a.bmp", "b.jpg", "c.jpeg", "d.ico", "e.emf", "f.wmf", "g.txt",
                             "h.dib", "i.png", "j.BMP"}) {
      // One letter is enough, as the list goes by names and not by contents.
      write(name, "x");
    }
    OpenPictureDialog dialog;
    dialog.setDirectory(files_path(""));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Left out are g.txt, h.dib and i.png; j.BMP is listed although the filter is written in small
    // letters.
    QTRY_COMPARE(listed_files(dialog),
                 QStringList({"a.bmp", "b.jpg", "c.jpeg", "d.ico", "e.emf", "f.wmf", "j.BMP"}));

    // The user picks "Bitmaps" from the list of types.
    auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    // Each key moves on by one type: from "All" past the two JPEG entries to "Bitmaps", the
    // fourth.
    for (int step = 0; step < 3; ++step) QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentText(), QString("Bitmaps (*.bmp)"));
    QTRY_COMPARE(listed_files(dialog), QStringList({"a.bmp", "j.BMP"}));
    QTest::keyClick(combo, Qt::Key_Home);
    QTRY_COMPARE(listed_files(dialog).size(), 7);
  }

  void preview_shows_the_selected_picture_fitted_with_its_size() {
    // One flat colour lets rect_of_color measure where a picture was drawn. For the JPEG just the
    // size text is checked, since lossy compression may alter the colour.
    const QColor teal(0, 128, 128);
    const QString chart = write("chart.bmp", bmp_of(filled_image(300, 200, teal)));
    const QString photo = write("photo.jpg", bytes_of(encoded(filled_image(64, 48, teal), "jpg")));
    const QString notes = write("notes.bmp", "Not a picture, only words.");
    OpenPictureDialog dialog;
    dialog.setDirectory(files_path(""));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* size = dialog.findChild<QLabel*>(QStringLiteral("preview_size"));
    auto* view = dialog.findChild<QWidget*>(QStringLiteral("preview_picture"));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("preview_button"));
    QVERIFY(size != nullptr && view != nullptr && button != nullptr);
    QVERIFY(view->isVisible());
    QVERIFY(view->mapTo(&dialog, QPoint()).x() > dialog.width() / 2);

    QVERIFY(click_file(dialog, chart));
    QTRY_COMPARE(size->text(), QString("300 x 200"));
    QVERIFY(button->isEnabled());
    // Wider than the pane: the picture spans the pane's width at two thirds of it high.
    const QRect shown = rect_of_color(view->grab().toImage(), teal);
    // Up to 7 pixels may be missing at the sides. A width of 240, for example, asks for a height
    // of 160, give or take 2 for rounding.
    QVERIFY(shown.width() > view->width() - 8);
    QVERIFY(qAbs(shown.height() - shown.width() * 2 / 3) <= 2);

    std::optional<QRect> large_shown;
    QTimer watcher;
    watcher.setInterval(10);
    // The click on the button returns after the large preview has closed, so that window must be
    // measured and closed from a timer. Its object name is checked first, so that Escape goes to
    // no other modal window.
    connect(&watcher, &QTimer::timeout, [&] {
      auto* large = QApplication::activeModalWidget();
      if (large == nullptr || large->objectName() != "large_preview") return;
      auto* picture = large->findChild<QWidget*>(QStringLiteral("large_preview_picture"));
      large_shown = rect_of_color(picture->grab().toImage(), teal);
      QTest::keyClick(large, Qt::Key_Escape);
    });
    watcher.start();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(large_shown);
    QCOMPARE(large_shown->size(), QSize(300, 200));

    QVERIFY(click_file(dialog, photo));
    QTRY_COMPARE(size->text(), QString("64 x 48"));

    QVERIFY(click_file(dialog, notes));
    // notes.bmp is listed for its name but holds no picture, so the size, the button and the pane
    // must drop what the files before it left.
    QTRY_COMPARE(size->text(), QString());
    QVERIFY(!button->isEnabled());
    QVERIFY(rect_of_color(view->grab().toImage(), teal).isEmpty());
  }

 private:
  struct Snapshot {
    QSize outer;
    // Needs room for as many controls as control_panel() returns, since snapshot() fills it by the
    // same index.
    std::array<QRect, 15> panel;
    QRect picture_place;
    QImage picture;
    Stage stage;
  };

  Snapshot snapshot() const {
    // The picture is copied pixel by pixel, so nothing painted into the window's picture later can
    // reach the snapshot.
    Snapshot shot{{form_->outer_width(), form_->outer_height()},
                  {},
                  form_->Image1->geometry(),
                  form_->Image1->picture().copy(),
                  digitizing_state().stage};
    const auto panel = form_->control_panel();
    for (std::size_t i = 0; i < panel.size(); ++i) shot.panel[i] = panel[i]->geometry();
    return shot;
  }

  // A failed QCOMPARE returns from this helper and not from the test that called it; the failure
  // is recorded, but the test goes on. The same holds for verify_loaded.
  void verify_unchanged(const Snapshot& before) const {
    const Snapshot after = snapshot();
    QCOMPARE(after.outer, before.outer);
    for (std::size_t i = 0; i < after.panel.size(); ++i) {
      QCOMPARE(after.panel[i], before.panel[i]);
    }
    QCOMPARE(after.picture_place, before.picture_place);
    QCOMPARE(after.picture, before.picture);
    QCOMPARE(after.stage, before.stage);
  }

  // A short picture leaves the window tall enough for the whole panel, with the margin above
  // it below it too.
  int least_outer_height() const {
    int panel_bottom = 0;
    // bottom() is the last row inside a rectangle, hence the 1 added below. The lowest control,
    // cmd_proc, is designed at y 152 and 25 high, so its bottom is 176 and 176 + 1 + 8 = 185
    // pixels are needed inside the frame.
    for (const QRect& control : designed_) panel_bottom = std::max(panel_bottom, control.bottom());
    const int frame = form_->outer_height() - form_->height();
    return panel_bottom + 1 + designed_[0].top() + frame;
  }

  // The window fits around the picture, shown one to one, with the panel beside it.
  void verify_loaded(const QImage& picture) const {
    const int width = picture.width();
    const int height = picture.height();
    QCOMPARE(form_->outer_width(), width + 114);
    QCOMPARE(form_->outer_height(), std::max(height + 60, least_outer_height()));
    QCOMPARE(form_->Image1->geometry(), QRect(5, 5, width, height));
    QCOMPARE(form_->Image1->picture(), picture);
    const auto panel = form_->control_panel();
    // Can be negative: with the first button designed at x 184, a picture 120 wide moves the panel
    // by 120 + 10 - 184 = -54. Heights do not matter, as the panel moves sideways alone.
    const int shift = width + 10 - designed_[0].left();
    for (std::size_t i = 0; i < panel.size(); ++i) {
      QCOMPARE(panel[i]->geometry(), designed_[i].translated(shift, 0));
    }
  }

  // Clicks "Imagen"; the dialog gets the name typed in and accepted, or is
  // cancelled; an error box that follows is read and closed.
  ImagenRun click_imagen(const std::optional<QString>& typed) {
    ImagenRun run;
    QTimer watcher;
    watcher.setInterval(10);
    // The click on cmd_img returns after the dialog and a message box that follows have closed, so
    // both are handled from timer ticks inside their event loops. The watcher is therefore started
    // before the click.
    connect(&watcher, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        run.error = box->text();
        box->button(QMessageBox::Ok)->click();
        return;
      }
      auto* dialog = qobject_cast<OpenPictureDialog*>(modal);
      // A tick can come while the dialog is still closing; dialog_seen keeps the name from being
      // typed a second time.
      if (dialog == nullptr || run.dialog_seen) return;
      run.dialog_seen = true;
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!name->text().isEmpty()) {
        // The box holds a name relative to the dialog's folder, so the two are joined to get the
        // full name.
        run.name_filled_in = dialog->directory().filePath(name->text());
      }
      if (!typed) {
        QTest::keyClick(name, Qt::Key_Escape);
        return;
      }
      // The completion list comes up late, once the folder is read in the
      // background, and could outlive the dialog; whole names need none.
      name->setCompleter(nullptr);
      // Typing goes to the name box with the focus, as for the user.
      QApplication::setActiveWindow(dialog);
      name->setFocus();
      // Typing then replaces a name proposed from last time instead of adding to it.
      name->selectAll();
      QTest::keyClicks(name, *typed);
      QTest::keyClick(name, Qt::Key_Return);
    });
    watcher.start();
    test::click_at(form_->cmd_img, form_->cmd_img->rect().center());
    return run;
  }

  // Clicks a file in the dialog's list once the list shows it.
  static bool click_file(QFileDialog& dialog, const QString& path) {
    auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
    const auto* files = qobject_cast<const QFileSystemModel*>(view->model());
    // The file has no valid place in the view until the model has read its folder.
    if (!QTest::qWaitFor([&] { return view->visualRect(files->index(path)).isValid(); })) {
      return false;
    }
    // visualRect gives viewport coordinates, so the click goes to the viewport and not to the view
    // around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(files->index(path)).center());
    return true;
  }

  // Tests of missing files rely on this giving a path without creating a file there.
  QString files_path(const QString& name) const {
    return QString::fromStdString(files_->path(name.toStdString()));
  }
  QString write(const QString& name, const QByteArray& content) const {
    return QString::fromStdString(files_->write(
        name.toStdString(), std::vector<std::uint8_t>(content.begin(), content.end())));
  }

  std::unique_ptr<TestFiles> files_;
  std::unique_ptr<TForm1> form_;
  std::array<QRect, 15> designed_;
};

}  // namespace trazel

// The .moc file is included because the class with Q_OBJECT is declared in this source file and
// not in a header.
QTEST_MAIN(trazel::LoadingTest)
#include "loading_test.moc"
