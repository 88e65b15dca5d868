#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "ui/credits_window/jpeg_picture_control.h"

namespace trazel {

class FrameWatch;

// The credits window: created hidden, shown modeless over everything, hidden
// again by "Aceptar" or its close button; never destroyed before the program ends.
class TFormCred : public QWidget {
  Q_OBJECT

 public:
  // A dialog-type window of the main window; to be destroyed before that window.
  explicit TFormCred(QWidget* main_window);

  // Controls, in declaration order.
  QPushButton* cmd_ok;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QLabel* Label6;
  JpegPictureControl* Image1;

  void cmd_okClick();

  // Visible, restored if minimized, and in front. The first showing centres the
  // window on the whole desktop; later ones keep its last place.
  void show_in_front();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void frame_changed();
  void place_centred_on_desktop();

  FrameWatch* frame_watch_ = nullptr;
  bool placed_ = false;
  bool first_showing_ = false;
};

}  // namespace trazel
