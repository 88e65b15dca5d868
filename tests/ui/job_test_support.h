#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QCompleter>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/digitizing_state.h"
#include "platform/bitmap_canvas.h"
#include "tests/support/worked_example.h"
#include "tests/ui/window_test_support.h"
#include "ui/main_window/t_form1.h"

namespace trazel::test {

// Answers modal dialogs of one kind as a user would, once they are up: the next
// one, or every one while the watcher lives. A dialog opened inside a handler
// blocks the test, so the answer runs from a timer inside the dialog's own loop.
// Destroying the watcher stops it.
class DialogWatcher {
 public:
  enum class Answer { Next, Every };

  template <typename Dialog>
  static std::unique_ptr<DialogWatcher> answer(std::function<void(Dialog*)> reply,
                                               Answer which = Answer::Next) {
    auto watcher = std::unique_ptr<DialogWatcher>(new DialogWatcher);
    DialogWatcher* self = watcher.get();
    QObject::connect(&self->timer_, &QTimer::timeout, [self, reply, which] {
      auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) return;
      if (which == Answer::Next) self->timer_.stop();
      // A dialog that keeps coming back would hold the test for ever.
      if (++self->answered_ > kMostAnswers) {
        self->timer_.stop();
        dialog->reject();
        return;
      }
      reply(dialog);
    });
    self->timer_.start(10);
    return watcher;
  }

  int answered() const { return answered_; }

 private:
  static constexpr int kMostAnswers = 10;

  DialogWatcher() = default;

  QTimer timer_;
  int answered_ = 0;
};

// Goes to the folder and types the name into a file dialog's name box, then
// confirms it.
inline void choose_file(QFileDialog* dialog, const QString& folder, const QString& name) {
  dialog->setDirectory(folder);
  auto* name_box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  QVERIFY(name_box != nullptr);
  name_box->clear();
  QTest::keyClicks(name_box, name);
  QCOMPARE(name_box->text(), name);
  // The name box offers the files the name begins; a user's Enter or click on the
  // dialog's button closes that list first.
  if (QCompleter* completer = name_box->completer(); completer != nullptr) {
    completer->popup()->hide();
  }
  // What the dialog's own button does; its accept() is not public.
  static_cast<QDialog*>(dialog)->accept();
}

// The texts of the message boxes (the error box, a question) that come while it
// lives, each closed with the given answer, or OK where the box has no such button.
class MessageBoxWatcher {
 public:
  explicit MessageBoxWatcher(QMessageBox::StandardButton reply = QMessageBox::Ok)
      : watcher_(DialogWatcher::answer<QMessageBox>(
            [this, reply](QMessageBox* box) {
              texts_.append(box->text());
              // The error box has only its OK button.
              QAbstractButton* answer = box->button(reply);
              (answer != nullptr ? answer : box->buttons().front())->click();
            },
            DialogWatcher::Answer::Every)) {}

  const QStringList& texts() const { return texts_; }

 private:
  QStringList texts_;
  std::unique_ptr<DialogWatcher> watcher_;
};

inline constexpr Color kCurveBlue = make_color(0, 0, 255);

// A white picture with the given pixels in the given colour.
inline QImage chart(QSize size, const std::vector<QPoint>& pixels, Color color = kCurveBlue) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (const QPoint& at : pixels) {
    image.setPixelColor(at, screen_color(color));
  }
  return image;
}

inline std::vector<QPoint> as_points(const std::vector<PixelPoint>& pixels) {
  std::vector<QPoint> points;
  points.reserve(pixels.size());
  for (const PixelPoint p : pixels) points.emplace_back(p.x, p.y);
  return points;
}

inline QPoint as_point(PixelPoint pixel) { return {pixel.x, pixel.y}; }

// The chart of the worked example, in blue on 200 x 400 pixels.
inline QImage example_chart() { return chart({200, 400}, as_points(worked_example_pixels())); }

inline Color color_at(const TForm1& form, QPoint at) {
  return color_from_rgb32(form.Image1->picture().pixel(at));
}

// A picture shown as loading shows it, without the open dialog: the window grows
// and the panel moves to the right of the picture.
inline void show_picture(TForm1& form, const QImage& picture) {
  form.resize(picture.width() + 120, std::max(picture.height() + 20, 226));
  const int shift = picture.width() + 10 - form.cmd_img->x();
  for (QWidget* control : form.control_panel()) {
    control->move(control->x() + shift, control->y());
  }
  form.Image1->show_bitmap(picture);
  picture_loaded(digitizing_state());
}

// "Referencias" and the three clicks of a pass, by mouse.
inline void pick_pass(TForm1& form, QPoint upper, QPoint lower, QPoint start) {
  click_at(form.cmd_rect, {10, 10});
  for (const QPoint at : {upper, lower, start}) {
    click_at(form.Image1, at);
  }
}

// The worked example's pass.
inline void pick_worked_example(TForm1& form) {
  pick_pass(form, as_point(kUpperClick), as_point(kLowerClick), as_point(kStartClick));
}

}  // namespace trazel::test
