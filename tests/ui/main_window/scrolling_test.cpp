#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "tests/ui/job_test_support.h"
#include "tests/ui/shown_windows.h"
#include "ui/main_window/picture_fit.h"
#include "ui/main_window/t_form1.h"

namespace trazel {

using namespace test;

namespace {

// The window's outer size is the picture's plus these (the panel, the frame and the margins).
const QSize kExtra(89 + 25, 60);
// The scroll bars' width in the table of sizes.
constexpr int kBar = 16;

// A wheel turn over the widget, routed by the window as the platform's would be.
void turn_wheel(QWidget* widget, QPoint at, QPoint angle, Qt::KeyboardModifiers keys = {}) {
  QWindow* window = widget->window()->windowHandle();
  const QPointF local = window_point(widget, at);
  QWheelEvent turn(local, window->mapToGlobal(local), QPoint(), angle, Qt::NoButton, keys,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(window, &turn);
}

// What the screen shows at a point of the widget: the window as last painted.
QColor screen_pixel(QWidget* widget, QPoint at) {
  const QPoint on_screen = widget->mapToGlobal(at);
  return widget->screen()
      ->grabWindow(0, on_screen.x(), on_screen.y(), 1, 1)
      .toImage()
      .pixelColor(0, 0);
}

// Every pixel tells its place: red and green the column, blue the row.
QImage placed_picture(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.setPixel(x, y, qRgb(x % 256, x / 256, y % 256));
    }
  }
  return image;
}

}  // namespace

// A picture larger than the screen (1280 x 1024 here) scrolls inside a window that fits it.
class ScrollingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    show_new_main_window(form_);
    QCOMPARE(form_->screen()->availableGeometry(), QRect(0, 0, 1280, 1024));
    bar_ = form_->Image1->scroll_bar_extent();
    QVERIFY(bar_ > 0);
  }
  void cleanup() { form_.reset(); }

  void window_fits_the_picture_or_the_room_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QSize>("picture_area");
    const QSize room(1280, 1024);
    const QSize largest = room - kExtra;  // 1166 x 964
    const auto row = [](const char* name, QSize picture, QSize outer, QSize area) {
      QTest::newRow(name) << picture << outer << area;
    };
    row("small", {300, 200}, {414, 260}, {300, 200});
    row("exactly the room", largest, room, largest);
    row("a pixel too wide", largest + QSize(1, 0), room, largest);
    row("too wide, the bar still fits below", {2000, 900}, {1280, 976}, {1166, 916});
    row("too wide, the bar then needs a bar down", {2000, 960}, room, largest);
    row("too tall, the bar still fits beside", {1000, 1500}, {1130, 1024}, {1016, 964});
    row("too tall, the bar then needs a bar across", {1160, 1500}, room, largest);
    row("too wide and too tall", {4000, 3000}, room, largest);
    row("no pixels", {0, 0}, kExtra, {0, 0});
  }
  void window_fits_the_picture_or_the_room() {
    QFETCH(QSize, picture);
    QFETCH(QSize, outer);
    QFETCH(QSize, picture_area);
    const PictureFit fit = fit_picture(picture, kExtra, {1280, 1024}, kBar);
    QCOMPARE(fit.outer, outer);
    QCOMPARE(fit.picture_area, picture_area);
  }

  void picture_that_fits_is_shown_whole_with_no_scroll_bar() {
    const QImage picture = placed_picture(1166, 964);
    load(picture);
    QCOMPARE(form_->frameGeometry().size(), QSize(1280, 1024));
    QCOMPARE(form_->Image1->geometry(), QRect(5, 5, 1166, 964));
    QCOMPARE(form_->Image1->view_rect(), QRect(0, 0, 1166, 964));
    QVERIFY(!form_->Image1->horizontal_scroll_bar()->isVisible());
    QVERIFY(!form_->Image1->vertical_scroll_bar()->isVisible());
    QCOMPARE(form_->cmd_img->x(), 1176);
  }

  void picture_larger_than_the_screen_scrolls_with_the_panel_in_view() {
    load(placed_picture(2000, 1500));
    const QRect room = form_->screen()->availableGeometry();
    QCOMPARE(form_->frameGeometry().size(), room.size());
    QVERIFY(room.contains(form_->frameGeometry()));
    QCOMPARE(form_->Image1->geometry(), QRect(5, 5, 1166, 964));
    QCOMPARE(form_->Image1->view_rect(), QRect(0, 0, 1166 - bar_, 964 - bar_));
    QVERIFY(form_->Image1->horizontal_scroll_bar()->isVisible());
    QVERIFY(form_->Image1->vertical_scroll_bar()->isVisible());
    QCOMPARE(form_->Image1->horizontal_scroll_bar()->maximum(), 2000 - (1166 - bar_));
    QCOMPARE(form_->Image1->vertical_scroll_bar()->maximum(), 1500 - (964 - bar_));
    // The panel stands beside the picture area, every control inside the window.
    QCOMPARE(form_->cmd_img->x(), 1176);
    for (QWidget* control : form_->control_panel()) {
      QVERIFY2(form_->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    QCOMPARE(form_->Image1->picture().size(), QSize(2000, 1500));

    // A smaller picture afterwards is shown whole again, from its top left.
    form_->Image1->scroll_to({500, 400});
    const QImage small = placed_picture(300, 200);
    load(small);
    QCOMPARE(form_->outer_width(), 414);
    QCOMPARE(form_->outer_height(), 260);
    QCOMPARE(form_->Image1->geometry(), QRect(5, 5, 300, 200));
    QCOMPARE(form_->Image1->scroll_position(), QPoint(0, 0));
    QVERIFY(!form_->Image1->horizontal_scroll_bar()->isVisible());
    QVERIFY(!form_->Image1->vertical_scroll_bar()->isVisible());
    QCOMPARE(form_->Image1->grab().toImage().convertToFormat(QImage::Format_RGB32), small);
  }

  void wheel_scrolls_down_and_shift_wheel_across() {
    load(placed_picture(2000, 1500));
    PictureControl* picture = form_->Image1;
    const QPoint over(100, 100);
    const int notch = QApplication::wheelScrollLines() * 20;
    turn_wheel(picture, over, {0, -120});
    QCOMPARE(picture->scroll_position(), QPoint(0, notch));
    turn_wheel(picture, over, {0, -120}, Qt::ShiftModifier);
    QCOMPARE(picture->scroll_position(), QPoint(notch, notch));
    turn_wheel(picture, over, {0, 240}, Qt::ShiftModifier);
    QCOMPARE(picture->scroll_position(), QPoint(0, notch));
    // A wheel that turns across already.
    turn_wheel(picture, over, {-120, 0});
    QCOMPARE(picture->scroll_position(), QPoint(notch, notch));
    // Past the ends the picture stays at its edge.
    turn_wheel(picture, over, {0, 120 * 100});
    QCOMPARE(picture->scroll_position(), QPoint(notch, 0));
    turn_wheel(picture, over, {0, -120 * 100});
    turn_wheel(picture, over, {0, -120 * 100}, Qt::ShiftModifier);
    QCOMPARE(picture->scroll_position(),
             QPoint(2000 - picture->view_rect().width(), 1500 - picture->view_rect().height()));
    // What the screen shows is the picture from the scroll position on.
    const QImage shown = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& whole = picture->picture();
    for (const QPoint at : {QPoint(0, 0), QPoint(17, 3), picture->view_rect().bottomRight()}) {
      QCOMPARE(shown.pixel(at + picture->pos()), whole.pixel(at + picture->scroll_position()));
    }
  }

  void wheel_over_a_picture_that_fits_scrolls_nothing() {
    load(placed_picture(300, 200));
    turn_wheel(form_->Image1, {10, 10}, {0, -120});
    turn_wheel(form_->Image1, {10, 10}, {0, -120}, Qt::ShiftModifier);
    QCOMPARE(form_->Image1->scroll_position(), QPoint(0, 0));
  }

  // Picks, the live preview, a double-click and the trace's markers, all past the
  // part of the picture that shows at first.
  void mouse_reaches_the_picture_pixel_under_it_after_scrolling() {
    const QPoint corner(3990, 2990);
    QImage picture = chart({4000, 3000}, {{3700, 2800}, {3705, 2800}, {3710, 2800}});
    picture.setPixelColor(corner, screen_color(make_color(10, 20, 30)));
    load(picture);
    PictureControl* image = form_->Image1;
    // Down to the lower-right corner by the wheel, as a user does.
    for (int turn = 0; turn < 60; ++turn) {
      turn_wheel(image, {50, 50}, {0, -120});
      turn_wheel(image, {50, 50}, {0, -120}, Qt::ShiftModifier);
    }
    const QPoint scrolled = image->scroll_position();
    QCOMPARE(scrolled, QPoint(4000, 3000) - image->view_rect().bottomRight() - QPoint(1, 1));
    const auto on_screen = [&](QPoint pixel) { return pixel - scrolled; };

    click_at(form_->cmd_rect, {10, 10});
    move_to(image, on_screen(corner));
    QCOMPARE(form_->Shape->fill_color(), make_color(10, 20, 30));
    click_at(image, on_screen({3650, 2750}));
    // The marker shows on the screen where its picture pixels are.
    QApplication::processEvents();
    QCOMPARE(screen_pixel(image, on_screen({3650, 2750})), screen_color(kYellow));
    click_at(image, on_screen({3950, 2950}));
    const DigitizingState& state = digitizing_state();
    QCOMPARE(state.ref_x, (std::array<std::uint16_t, 2>{3650, 3950}));
    QCOMPARE(state.ref_y, (std::array<std::uint16_t, 2>{2750, 2950}));
    // The first press of a double-click takes the start point.
    MessageBoxWatcher no_error;
    double_click_at(image, on_screen({3700, 2800}));
    QCOMPARE(state.start_x, 3700);
    QCOMPARE(state.start_y, 2800);
    QCOMPARE(state.stage, Stage::StartTaken);

    const auto cancel_save = DialogWatcher::answer<QFileDialog>(
        [](QFileDialog* dialog) { dialog->reject(); }, DialogWatcher::Answer::Every);
    click_at(form_->cmd_proc, {10, 10});
    QCOMPARE(state.stage, Stage::Traced);
    QVERIFY(no_error.texts().isEmpty());
    QCOMPARE(form_->MemoDots->toPlainText().count('\n'), 2);
    // The markers are drawn into the picture at its own pixels, and show on the
    // screen where those pixels are.
    QApplication::processEvents();
    for (const QPoint marker :
         {QPoint(3650, 2750), QPoint(3700, 2800), QPoint(3705, 2800), QPoint(3710, 2800)}) {
      QCOMPARE(color_at(*form_, marker), kYellow);
      QCOMPARE(screen_pixel(image, on_screen(marker)), screen_color(kYellow));
    }
  }

 private:
  void load(const QImage& picture) {
    const QString path = folder_.filePath("chart.bmp");
    QVERIFY(picture.save(path, "BMP"));
    form_->load_picture_file(path);
    QCOMPARE(form_->Image1->picture(), picture);
    QApplication::processEvents();
  }

  QTemporaryDir folder_;
  std::unique_ptr<TForm1> form_;
  int bar_ = 0;
};

}  // namespace trazel

QTEST_MAIN(trazel::ScrollingTest)
#include "scrolling_test.moc"
