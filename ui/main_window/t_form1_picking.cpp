#include <QColor>
#include <QColorDialog>
#include <QList>

#include "ui/main_window/t_form1.h"

namespace trazel {
namespace {

QList<QColor> custom_colors() {
  QList<QColor> colors;
  for (int i = 0; i < QColorDialog::customCount(); ++i) {
    colors.append(QColorDialog::customColor(i));
  }
  return colors;
}

void set_custom_colors(const QList<QColor>& colors) {
  for (int i = 0; i < colors.size(); ++i) {
    QColorDialog::setCustomColor(i, colors[i]);
  }
}

}  // namespace

void TForm1::apply_feedback(const PickFeedback& feedback) {
  if (feedback.hint) {
    Image1->setToolTip(QString::fromUtf8(*feedback.hint));
  }
  if (feedback.cursor == PickCursor::Cross) {
    Image1->setCursor(Qt::CrossCursor);
  } else if (feedback.cursor == PickCursor::Default) {
    Image1->unsetCursor();
  }
  if (feedback.swatch) {
    Shape->set_fill_color(*feedback.swatch);
  }
}

void TForm1::cmd_rectClick() {
  const PickFeedback feedback = references_requested(digitizing_state());
  // The markers of the picks abandoned come off, those of the picks to come are kept.
  if (feedback.restarts_picks) {
    picture_canvas_->take_back_drawings();
    picture_canvas_->start_remembering();
  }
  apply_feedback(feedback);
}

void TForm1::img_gotClick() { apply_feedback(eyedropper_requested(digitizing_state())); }

void TForm1::Image1MouseDown(int x, int y) {
  const bool picking = digitizing_state().stage == Stage::PictureLoaded;
  apply_feedback(clicked_at(digitizing_state(), *picture_canvas_, x, y));
  // Once the start point is taken the picks are done, and their markers stay for the trace.
  if (picking && digitizing_state().stage == Stage::StartTaken) picture_canvas_->keep_drawings();
}

void TForm1::Image1MouseMove(int x, int y) {
  apply_feedback(pointer_moved_to(digitizing_state(), *picture_canvas_, x, y));
}

// The swatch's own colour: it never touches the colour the trace follows.
void TForm1::ShapeMouseUp() {
  // Custom colours count only when their dialog is confirmed.
  const QList<QColor> kept_custom_colors = custom_colors();
  ColorDialog->setCurrentColor(confirmed_color_);
  if (ColorDialog->exec() != QDialog::Accepted) {
    set_custom_colors(kept_custom_colors);
    return;
  }
  confirmed_color_ = ColorDialog->selectedColor();
  Shape->set_fill_color(
      make_color(confirmed_color_.red(), confirmed_color_.green(), confirmed_color_.blue()));
}

}  // namespace trazel
