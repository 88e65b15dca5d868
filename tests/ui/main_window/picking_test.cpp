/*
 * Drives a real main window with simulated mouse input, then reads back what a user would see
 * (hint, cursor, swatch, marker pixels) together with the shared digitizing state. The usual path
 * is to show a picture, press the references button, then click the picture three times: upper
 * reference, lower reference, start point. The first test class gets a new window before each test
 * function and data row, so no pick carries over. The second class leaves the window out and
 * checks the canvas directly on a picture control: colour reads, markers, fill colour and
 * repainting. The entry point runs both classes and joins their results into one exit code.
 */
#include <QColorDialog>
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>

#include "engine/failure.h"
#include "engine/marker.h"
#include "tests/ui/job_test_support.h"
#include "tests/ui/shown_windows.h"
#include "ui/credits_window/t_form_cred.h"
#include "ui/main_window/image_canvas.h"
#include "ui/main_window/t_form1.h"

namespace trazel {

using namespace test;

namespace {

constexpr Color kRed = make_color(255, 0, 0);
constexpr Color kGreen = make_color(0, 160, 0);
constexpr Color kBlue = make_color(0, 0, 255);

// 200 x 150, white, with a red, a green and a blue block of 10 x 10 pixels.
QImage blocks_picture() {
  QImage image(200, 150, QImage::Format_RGB32);
  image.fill(Qt::white);
  // Fills columns left to left + 9 on rows 50 to 59; block(50, kRed) therefore ends at pixel (59,
  // 59).
  const auto block = [&](int left, Color color) {
    for (int y = 50; y < 60; ++y) {
      for (int x = left; x < left + 10; ++x) image.setPixelColor(x, y, screen_color(color));
    }
  };
  block(50, kRed);
  block(100, kGreen);
  block(150, kBlue);
  return image;
}
// Each point lies far enough inside its block that a marker drawn there, from 3 pixels before to 2
// after, stays within the block: around x = 155 it covers 152 to 157 of 150 to 159.
const QPoint kOverRed(55, 55);
const QPoint kOverGreen(105, 55);
const QPoint kOverBlue(155, 55);

// Records what an object's paint or show events found.
class EventRecorder : public QObject {
 public:
  EventRecorder(QObject* target, std::function<void(QEvent*)> record) : record_(std::move(record)) {
    target->installEventFilter(this);
  }
  // Runs before the target handles the event and gets events of all types, so the callback has to
  // select by type. Returning false lets the target go on to handle the event as usual.
  bool eventFilter(QObject*, QEvent* event) override {
    record_(event);
    return false;
  }

 private:
  std::function<void(QEvent*)> record_;
};

}  // namespace

// Picking on the main window, by mouse through the window system.
class PickingTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { show_new_main_window(form_); }
  // The tooltip belongs to the application, not to the form, so it is hidden here; otherwise one
  // left over could still be visible when the next test asks about tooltips.
  void cleanup() {
    QToolTip::hideText();
    form_.reset();
  }

  void a_pass_and_the_eyedropper_show_hint_cursor_and_swatch() {
    show_picture(*form_, blocks_picture());
    const QString none;
    const QString upper = kHintUpperRef;
    const QString lower = kHintLowerRef;
    const QString curve = kHintCurvePoint;
    // One user action and what the window must show right after it. The steps build on one
    // another, so their order matters; the first mismatch ends the test and reports the step's
    // name.
    struct Step {
      const char* what;
      std::function<void()> act;
      QString hint;
      Qt::CursorShape cursor;
      std::optional<Color> swatch;  // absent: whatever the pointer passed over
    };
    TForm1& form = *form_;
    const Step steps[] = {
        {"start", [] {}, none, Qt::ArrowCursor, kWhite},
        {"Referencias accepted",
         [&] {
           click_at(form.cmd_rect, {5, 5});
         },
         upper, Qt::CrossCursor, kWhite},
        {"preview", [&] { move_to(form.Image1, kOverRed); }, upper, Qt::CrossCursor, kRed},
        {"first click",
         [&] {
           click_at(form.Image1, {20, 20});
         },
         lower,
         Qt::CrossCursor,
         {}},
        {"preview", [&] { move_to(form.Image1, kOverGreen); }, lower, Qt::CrossCursor, kGreen},
        {"second click",
         [&] {
           click_at(form.Image1, {180, 130});
         },
         curve,
         Qt::CrossCursor,
         {}},
        {"preview", [&] { move_to(form.Image1, kOverRed); }, curve, Qt::CrossCursor, kRed},
        {"third click", [&] { click_at(form.Image1, kOverBlue); }, none, Qt::ArrowCursor, kBlue},
        {"no preview after the pass", [&] { move_to(form.Image1, kOverGreen); }, none,
         Qt::ArrowCursor, kBlue},
        {"eyedropper pressed",
         [&] {
           click_at(form.img_got, {10, 10});
         },
         curve, Qt::CrossCursor, kBlue},
        {"no preview for the eyedropper", [&] { move_to(form.Image1, kOverRed); }, curve,
         Qt::CrossCursor, kBlue},
        {"eyedropper click", [&] { click_at(form.Image1, kOverGreen); }, none, Qt::ArrowCursor,
         kGreen},
    };
    for (const Step& step : steps) {
      step.act();
      const QByteArray what = step.what;
      QVERIFY2(form.Image1->toolTip() == step.hint, what);
      QVERIFY2(form.Image1->cursor().shape() == step.cursor, what);
      if (step.swatch) QVERIFY2(form.Shape->fill_color() == *step.swatch, what);
    }

    const DigitizingState& state = digitizing_state();
    QCOMPARE(state.stage, Stage::StartTaken);  // the eyedropper click leaves the stage alone
    QCOMPARE(state.curve_color, kGreen);
    // The extra parentheses keep the commas inside the template arguments and braces from being
    // read as separators between macro arguments.
    QCOMPARE((std::array<int, 4>{state.ref_x[0], state.ref_y[0], state.ref_x[1], state.ref_y[1]}),
             (std::array<int, 4>{20, 20, 180, 130}));
    QCOMPARE((std::array<int, 2>{state.start_x, state.start_y}), (std::array<int, 2>{155, 55}));
    // The three pass clicks left yellow markers; the eyedropper click drew nothing.
    for (const QPoint marked : {QPoint(20, 20), QPoint(180, 130), kOverBlue}) {
      QCOMPARE(color_at(form, marked), kYellow);
    }
    QCOMPARE(color_at(form, kOverGreen), kGreen);
  }

  void the_hint_shows_as_a_tooltip_after_a_pause_and_a_press_hides_it() {
    show_picture(*form_, blocks_picture());
    click_at(form_->cmd_rect, {5, 5});
    // The first move brings the pointer onto the picture and the second moves it within; the rest
    // that follows lets the tooltip delay run out.
    move_to(form_->Image1, {30, 30});
    move_to(form_->Image1, {31, 30});
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString(kHintUpperRef));

    click_at(form_->Image1, {31, 30});
    QTRY_VERIFY(!QToolTip::isVisible());
    // The next tooltip tells the next step.
    move_to(form_->Image1, {40, 30});
    move_to(form_->Image1, {41, 30});
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString(kHintLowerRef));
    // It goes by itself, well before the toolkit's usual ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 8000);
  }

  void an_empty_hint_gives_no_tooltip() {
    show_picture(*form_, blocks_picture());
    move_to(form_->Image1, {30, 30});
    move_to(form_->Image1, {31, 30});
    // A tooltip that stays away gives nothing to poll for, so the check needs a fixed pause longer
    // than the tooltip delay.
    QTest::qWait(1500);
    QVERIFY(!QToolTip::isVisible());
  }

  void refused_references_change_nothing_data() {
    QTest::addColumn<Stage>("stage");
    QTest::newRow("no picture yet") << Stage::NoPicture;
    QTest::newRow("start point taken") << Stage::StartTaken;
    QTest::newRow("trace finished") << Stage::Traced;
  }
  // Brings the window to the stage of the row, presses the references button and checks that no
  // pass began: no pending pick, no hint, plain arrow cursor.
  void refused_references_change_nothing() {
    QFETCH(Stage, stage);
    if (stage != Stage::NoPicture) {
      show_picture(*form_, blocks_picture());
      pick_pass(*form_, {20, 20}, {180, 130}, kOverBlue);
      // Marks the trace as finished directly in the state, so this row needs neither a curve nor a
      // save dialog.
      if (stage == Stage::Traced) trace_finished(digitizing_state());
    }
    // Confirms that the preparation reached the wanted stage; without this, a refusal could come
    // from a different stage than the row names.
    QCOMPARE(digitizing_state().stage, stage);
    click_at(form_->cmd_rect, {5, 5});
    QCOMPARE(digitizing_state().pick_mode, PickMode::Nothing);
    QCOMPARE(form_->Image1->toolTip(), QString());
    QCOMPARE(form_->Image1->cursor().shape(), Qt::ArrowCursor);
  }

  void every_mouse_button_picks_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
  }
  void every_mouse_button_picks() {
    QFETCH(Qt::MouseButton, button);
    show_picture(*form_, blocks_picture());
    click_at(form_->cmd_rect, {5, 5});
    click_at(form_->Image1, {30, 40}, button);
    // One click moves the pending pick on from the upper reference to the lower, whichever button
    // made it. The hint checked below already belongs to the next pick.
    QCOMPARE(digitizing_state().pick_mode, PickMode::LowerRef);
    QCOMPARE((std::array<int, 2>{digitizing_state().ref_x[0], digitizing_state().ref_y[0]}),
             (std::array<int, 2>{30, 40}));
    QCOMPARE(form_->Image1->toolTip(), QString(kHintLowerRef));
    QCOMPARE(color_at(*form_, {30, 40}), kYellow);
  }

  void dragging_off_the_picture_previews_no_colour_as_black() {
    show_picture(*form_, blocks_picture());
    click_at(form_->cmd_rect, {5, 5});
    // The press itself takes the upper reference. The rest of the drag just previews colours, and
    // the release at the end takes no second pick, which is why the mode still waits for the lower
    // reference afterwards.
    press_at(form_->Image1, {20, 20});
    move_to(form_->Image1, kOverRed);
    QCOMPARE(form_->Shape->fill_color(), kRed);
    // x = -4 is left of the picture, yet the held left button keeps the moves going to it. The
    // read falls outside the image and gives kNoColor.
    move_to(form_->Image1, {-4, 60});
    QCOMPARE(form_->Shape->fill_color(), kNoColor);
    QCOMPARE(form_->Shape->grab().toImage().pixelColor(8, 8), QColor(Qt::black));
    move_to(form_->Image1, kOverGreen);
    QCOMPARE(form_->Shape->fill_color(), kGreen);
    release_at(form_->Image1, kOverGreen);
    QCOMPARE(digitizing_state().pick_mode, PickMode::LowerRef);
  }

  // Only a left press holds the mouse: the release of another button goes to
  // whatever lies under the pointer, and the swatch's release opens its dialog.
  void only_a_left_press_holds_the_mouse_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("from_picture");  // else from the swatch to the picture
    QTest::addColumn<bool>("colour_dialog");
    QTest::newRow("left, picture to swatch") << Qt::LeftButton << true << false;
    QTest::newRow("right, picture to swatch") << Qt::RightButton << true << true;
    QTest::newRow("middle, picture to swatch") << Qt::MiddleButton << true << true;
    QTest::newRow("left, swatch to picture") << Qt::LeftButton << false << true;
    QTest::newRow("right, swatch to picture") << Qt::RightButton << false << false;
  }
  // The dialog opens when the swatch receives the release. With the left button, a press on the
  // picture also draws the release there, so no dialog appears; with the right button the release
  // reaches the swatch under the pointer, and it does.
  void only_a_left_press_holds_the_mouse() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, from_picture);
    QFETCH(bool, colour_dialog);
    show_picture(*form_, blocks_picture());
    QWidget* swatch = form_->Shape;
    QWidget* picture = form_->Image1;
    QWidget* pressed = from_picture ? picture : swatch;
    QWidget* released = from_picture ? swatch : picture;
    // Has to exist before the press, because the dialog, if there is one, opens while the release
    // is being handled.
    const auto dialogs =
        DialogWatcher::answer<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); });
    press_at(pressed, {5, 5}, button);
    move_to(released, {5, 5});
    release_at(released, {5, 5}, button);
    QCOMPARE(dialogs->answered() == 1, colour_dialog);
  }

  void a_right_drag_off_the_picture_previews_nothing_there() {
    show_picture(*form_, blocks_picture());
    click_at(form_->cmd_rect, {5, 5});
    press_at(form_->Image1, kOverRed, Qt::RightButton);
    QCOMPARE(digitizing_state().pick_mode, PickMode::LowerRef);
    move_to(form_->Image1, kOverGreen);
    QCOMPARE(form_->Shape->fill_color(), kGreen);
    // Off the picture the pointer moves over the window, not the picture.
    move_to(form_->Image1, {-4, 60});
    // Still the green of the last move over the picture: without a held left button, the move
    // outside never reached it. In the left drag test the same position gives kNoColor.
    QCOMPARE(form_->Shape->fill_color(), kGreen);
    release_at(form_->Image1, {-4, 60}, Qt::RightButton);
    move_to(form_->Image1, kOverBlue);
    QCOMPARE(form_->Shape->fill_color(), kBlue);
  }

  void a_double_click_picks_shows_the_credits_and_picks_again() {
    TFormCred credits(form_.get());
    form_->set_credits_window(&credits);
    show_picture(*form_, blocks_picture());
    click_at(form_->cmd_rect, {5, 5});
    // Stays empty if the credits window is never shown, so the comparison below fails in that case
    // too.
    std::optional<PickMode> pick_mode_when_shown;
    const EventRecorder on_show(&credits, [&](QEvent* event) {
      if (event->type() == QEvent::Show) pick_mode_when_shown = digitizing_state().pick_mode;
    });
    double_click_at(form_->Image1, {70, 80});
    // At the moment the credits appear just the first pick has been made. The second follows
    // within the same double click, leaving the start point pending.
    QCOMPARE(pick_mode_when_shown, std::optional<PickMode>(PickMode::LowerRef));
    QVERIFY(credits.isVisible());
    QCOMPARE(digitizing_state().pick_mode, PickMode::StartPoint);
    QCOMPARE(form_->Image1->toolTip(), QString(kHintCurvePoint));
    QCOMPARE(int{digitizing_state().ref_x[1]}, 70);
    // The credits window is a local that ends with this function, while the form lives until
    // cleanup(), so the form has to let go of it first.
    form_->set_credits_window(nullptr);
  }

  void the_colour_dialog_changes_the_swatch_only() {
    show_picture(*form_, blocks_picture());
    pick_pass(*form_, {20, 20}, {180, 130}, kOverBlue);
    // A copy, so that later changes to the state can be noticed by comparing against it.
    const DigitizingState before = digitizing_state();
    // Custom colours are kept by the toolkit for the whole application, so slot 0 may already hold
    // a colour; the cancelled dialog must bring back exactly that one.
    const QColor kept_custom = QColorDialog::customColor(0);

    QColor opened_on;
    {
      // The watcher lives in its own block, so its answer ends before the next block sets up a
      // different one. The opening colour is read before the callback changes it.
      const auto watcher = DialogWatcher::answer<QColorDialog>([&](QColorDialog* dialog) {
        opened_on = dialog->currentColor();
        dialog->setCurrentColor(QColor(255, 0, 0));
        dialog->accept();
      });
      click_at(form_->Shape, {8, 8});
      QVERIFY(watcher->answered());
    }
    // Black although the last pick was on the blue block: the dialog does not take its opening
    // colour from the swatch.
    QCOMPARE(opened_on, QColor(Qt::black));
    QCOMPARE(form_->Shape->fill_color(), kRed);
    QCOMPARE(digitizing_state().curve_color, before.curve_color);
    QCOMPARE(digitizing_state().stage, before.stage);

    // Cancelled: neither the colour nor a custom colour defined meanwhile stays.
    {
      const auto watcher = DialogWatcher::answer<QColorDialog>([&](QColorDialog* dialog) {
        opened_on = dialog->currentColor();
        QColorDialog::setCustomColor(0, QColor(1, 2, 3));
        dialog->setCurrentColor(QColor(0, 255, 0));
        dialog->reject();
      });
      click_at(form_->Shape, {8, 8});
      QVERIFY(watcher->answered());
    }
    QCOMPARE(opened_on, QColor(255, 0, 0));
    QCOMPARE(form_->Shape->fill_color(), kRed);
    QCOMPARE(QColorDialog::customColor(0), kept_custom);

    // Confirmed: the custom colour stays for the run; the dialog opens on the last confirmed.
    {
      const auto watcher = DialogWatcher::answer<QColorDialog>([&](QColorDialog* dialog) {
        opened_on = dialog->currentColor();
        QColorDialog::setCustomColor(0, QColor(4, 5, 6));
        dialog->setCurrentColor(QColor(0x33, 0x66, 0x99));
        dialog->accept();
      });
      press_at(form_->Shape, {8, 8});
      // The left press on the swatch holds the mouse, so the swatch still gets this release and
      // opens the dialog.
      release_at(form_->Shape, {-100, 60});  // released away from the swatch
      QVERIFY(watcher->answered());
    }
    QCOMPARE(opened_on, QColor(255, 0, 0));
    QCOMPARE(form_->Shape->fill_color(), make_color(0x33, 0x66, 0x99));
    QCOMPARE(QColorDialog::customColor(0), QColor(4, 5, 6));
    QCOMPARE(digitizing_state().curve_color, before.curve_color);
  }

  void the_eyedropper_before_any_picture_turns_the_picture_white() {
    const QSize designed = form_->Image1->size();
    click_at(form_->img_got, {10, 10});
    click_at(form_->Image1, {10, 10});
    // The eyedropper's colour read has itself given the empty control a white bitmap of the
    // control's size. The stage below stays NoPicture, since no picture was loaded.
    QVERIFY(form_->Image1->holds_bitmap());
    QCOMPARE(form_->Image1->picture().size(), designed);
    QCOMPARE(digitizing_state().curve_color, kWhite);
    QCOMPARE(form_->Shape->fill_color(), kWhite);
    QCOMPARE(digitizing_state().stage, Stage::NoPicture);
    QCOMPARE(form_->Image1->grab().toImage().pixelColor(50, 50), QColor(Qt::white));
  }

  // A zero-length file loads as a picture of 0 x 0 pixels: every read is outside it.
  void after_an_empty_picture_picks_read_no_colour() {
    show_picture(*form_, blocks_picture());
    QTemporaryDir folder;
    QFile empty(folder.filePath("empty.bmp"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    form_->load_picture_file(empty.fileName());
    // The control keeps the size of the earlier picture, so (155, 55) is still a point on the
    // control though the image has no pixels at all.
    QCOMPARE(form_->Image1->size(), blocks_picture().size());
    // The window shrank to the empty picture; the user enlarges it.
    form_->resize(400, 300);
    click_at(form_->cmd_rect, {5, 5});
    QCOMPARE(digitizing_state().pick_mode, PickMode::UpperRef);
    // Right of the panel, which now stands over the picture control.
    move_to(form_->Image1, kOverBlue);
    QCOMPARE(form_->Shape->fill_color(), kNoColor);
    click_at(form_->img_got, {10, 10});
    click_at(form_->Image1, kOverBlue);
    QCOMPARE(digitizing_state().curve_color, kNoColor);
    // The empty picture counts as a bitmap already: reading it does not replace it with a white
    // one, as happens when nothing was ever loaded.
    QVERIFY(form_->Image1->picture().isNull());
  }

  void a_picture_that_is_not_a_bitmap_fails_every_pick() {
    QImage shown(60, 60, QImage::Format_RGB32);
    shown.fill(Qt::white);
    form_->Image1->show_display_only(shown);
    // Showing an image directly on the control does not tell the digitizing state about it, so the
    // stage is moved on by hand; at NoPicture the references button would be refused.
    picture_loaded(digitizing_state());
    click_at(form_->cmd_rect, {5, 5});
    const Color swatch = form_->Shape->fill_color();
    const MessageBoxWatcher error_boxes;
    move_to(form_->Image1, {10, 10});
    QVERIFY(!error_boxes.texts().isEmpty());
    QCOMPARE(form_->Shape->fill_color(), swatch);
    const qsizetype after_move = error_boxes.texts().size();
    click_at(form_->Image1, {12, 14});
    // The move has already produced error boxes, so the click is judged by the growth in their
    // number.
    QVERIFY(error_boxes.texts().size() > after_move);
    for (const QString& text : error_boxes.texts()) {
      QCOMPARE(text, QString("Can only modify an image if it contains a bitmap."));
    }
    // The reference is stored, but the same pick is still pending.
    QCOMPARE(digitizing_state().ref_x[0], 12);
    // The failure strikes after the coordinates are stored but before the pass moves on, so hint
    // and cursor also stay those of the upper reference.
    QCOMPARE(digitizing_state().pick_mode, PickMode::UpperRef);
    QCOMPARE(form_->Image1->toolTip(), QString(kHintUpperRef));
    QCOMPARE(form_->Image1->cursor().shape(), Qt::CrossCursor);
  }

 private:
  std::unique_ptr<TForm1> form_;
};

// The canvas over a picture control on its own.
class ImageCanvasTest : public QObject {
  Q_OBJECT

 private slots:
  // The 40 x 30 size matters to the tests below: (39, 29) is the last pixel of a bitmap made from
  // the control's size. Waiting for exposure ensures that paint events can arrive.
  void init() {
    control_ = std::make_unique<PictureControl>();
    control_->resize(40, 30);
    control_->show();
    QVERIFY(QTest::qWaitForWindowExposed(control_.get()));
    canvas_ = std::make_unique<ImageCanvas>(*control_);
  }
  void cleanup() {
    // The canvas was built on a reference to the control, so it goes first.
    canvas_.reset();
    control_.reset();
  }

  void reads_colours_as_bbggrr_and_no_colour_outside() {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixelColor(2, 1, QColor(0x12, 0x34, 0x56));
    control_->show_bitmap(image);
    // Red 0x12 ends up in the lowest byte, green 0x34 in the middle and blue 0x56 above them.
    QCOMPARE(canvas_->pixel(2, 1), Color{0x00563412});
    QCOMPARE(canvas_->pixel(0, 0), kWhite);
    // Each point is one step past an edge of the 3 x 2 image, whose valid range is x 0 to 2 and y
    // 0 to 1.
    for (const QPoint outside : {QPoint(3, 0), QPoint(0, 2), QPoint(-1, 0), QPoint(0, -1)}) {
      QCOMPARE(canvas_->pixel(outside.x(), outside.y()), kNoColor);
    }
  }

  void the_first_use_without_a_picture_gives_a_white_bitmap_data() {
    QTest::addColumn<bool>("drawing");
    QTest::newRow("read") << false;
    QTest::newRow("drawing") << true;
  }
  // Either a read or a marker may be the first use of the canvas; both must create the bitmap, and
  // the far corner must be white afterwards.
  void the_first_use_without_a_picture_gives_a_white_bitmap() {
    QFETCH(bool, drawing);
    if (drawing) {
      draw_marker(*canvas_, {10, 10});
    } else {
      QCOMPARE(canvas_->pixel(39, 29), kWhite);
    }
    QVERIFY(control_->holds_bitmap());
    QCOMPARE(control_->picture().size(), QSize(40, 30));
    QCOMPARE(canvas_->pixel(39, 29), kWhite);
    if (drawing) {
      QCOMPARE(canvas_->pixel(10, 10), kWhite);  // the marker's fill: white by default
      QCOMPARE(canvas_->pixel(7, 10), kBlack);   // its outline
    }
  }

  void a_picture_that_is_not_a_bitmap_fails_data() {
    QTest::addColumn<std::function<void(PictureCanvas&)>>("use");
    // The lambda is wrapped explicitly because a row value must have exactly the column's type,
    // and a bare lambda has a type of its own.
    QTest::newRow("read") << std::function<void(PictureCanvas&)>(
        [](PictureCanvas& canvas) { canvas.pixel(0, 0); });
    QTest::newRow("fill") << std::function<void(PictureCanvas&)>(
        [](PictureCanvas& canvas) { canvas.set_fill_color(kYellow); });
    QTest::newRow("drawing") << std::function<void(PictureCanvas&)>([](PictureCanvas& canvas) {
      draw_marker(canvas, {5, 5});
    });
  }
  void a_picture_that_is_not_a_bitmap_fails() {
    QFETCH(std::function<void(PictureCanvas&)>, use);
    QImage shown(20, 20, QImage::Format_RGB32);
    shown.fill(Qt::white);
    control_->show_display_only(shown);
    try {
      use(*canvas_);
      // Reached when the call did not throw; it records the failure and leaves the function.
      QFAIL("no failure");
    } catch (const Failure& failure) {
      // The exception text has no final period; the error box of the main window shows the same
      // sentence with one.
      QCOMPARE(QString(failure.what()),
               QString("Can only modify an image if it contains a bitmap"));
    }
    QCOMPARE(control_->picture().pixelColor(5, 5), QColor(Qt::white));
  }

  void the_fill_colour_belongs_to_the_picture() {
    control_->show_bitmap(white(20, 20));
    canvas_->set_fill_color(kYellow);
    draw_marker(*canvas_, {5, 5});
    // Far enough from the first marker not to overlap it: they cover columns 2 to 7 and 9 to 14.
    // One fill setting must serve both.
    draw_marker(*canvas_, {12, 5});
    QCOMPARE(canvas_->pixel(5, 5), kYellow);
    QCOMPARE(canvas_->pixel(12, 5), kYellow);
    // A new bitmap starts again with the white default fill, so the yellow set above no longer
    // applies.
    control_->show_bitmap(white(20, 20));
    draw_marker(*canvas_, {5, 5});
    QCOMPARE(canvas_->pixel(5, 5), kWhite);
    QCOMPARE(canvas_->pixel(2, 5), kBlack);
  }

  void drawing_leaves_a_copy_of_the_picture_alone() {
    control_->show_bitmap(white(20, 20));
    canvas_->set_fill_color(kYellow);
    QCOMPARE(canvas_->pixel(5, 5), kWhite);
    // QImage copies share their pixels until one is written to. Drawing must therefore detach the
    // control's picture first, or the marker would show up in this copy as well.
    const QImage copy = control_->picture();
    draw_marker(*canvas_, {5, 5});
    QCOMPARE(canvas_->pixel(5, 5), kYellow);
    QCOMPARE(copy.pixelColor(5, 5), QColor(Qt::white));
    QCOMPARE(canvas_->pixel(5, 5), kYellow);  // the fill carries over to the picture's own pixels
    draw_marker(*canvas_, {12, 12});
    QCOMPARE(canvas_->pixel(12, 12), kYellow);
  }

  void a_marker_repaints_only_its_own_rectangle() {
    control_->show_bitmap(white(40, 30));
    // Lets the repaint caused by the new bitmap pass before recording starts; otherwise the whole
    // control would count as painted.
    QTest::qWait(50);
    QRegion painted;
    const EventRecorder on_paint(control_.get(), [&](QEvent* event) {
      // Regions are added up, since the update may arrive as more than one paint event.
      if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    });
    draw_marker(*canvas_, {20, 15});
    QTRY_VERIFY(!painted.isEmpty());
    // The marker starts 3 pixels left of and above (20, 15), at (17, 12), and is 6 pixels wide and
    // high.
    QCOMPARE(painted.boundingRect(), QRect(17, 12, 6, 6));
    // Comes after the region check because grabbing renders the whole control, and the recorder
    // would see that paint too.
    QCOMPARE(control_->grab().toImage().pixelColor(17, 15), QColor(Qt::black));
  }

 private:
  static QImage white(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
  }

  // Declared before the canvas, so that it is destroyed after the canvas that refers to it.
  std::unique_ptr<PictureControl> control_;
  std::unique_ptr<ImageCanvas> canvas_;
};

}  // namespace trazel

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  trazel::PickingTest picking;
  trazel::ImageCanvasTest canvas;
  // The bitwise | runs both classes even if one fails, where || would skip the second. The result
  // is zero when neither reports a failure; otherwise it is nonzero but not a total, for example 1
  // | 3 gives 3.
  return QTest::qExec(&picking, argc, argv) | QTest::qExec(&canvas, argc, argv);
}

#include "picking_test.moc"
