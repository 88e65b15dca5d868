#include "ui/main_window/t_form1.h"

#include <QMouseEvent>
#include <QPalette>
#include <QScreen>
#include <initializer_list>

#include "ui/credits_window/t_form_cred.h"
#include "ui/error_box.h"
#include "ui/frame_watch.h"
#include "ui/main_window/dialog_columns.h"
#include "ui/main_window/dialog_place.h"
#include "ui/main_window/dialog_popups.h"
#include "ui/main_window/left_press_hold.h"
#include "ui/main_window/typed_names.h"
#include "ui/program_pictures.h"
#include "ui/window_font.h"

namespace trazel {
namespace {

DigitizingState g_digitizing_state;

// Where the window opens, frame included.
constexpr QPoint kStartPlace(192, 119);

template <typename Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height) {
  control->setObjectName(QString::fromUtf8(name));
  control->setGeometry(left, top, width, height);
  return control;
}

}  // namespace

DigitizingState& digitizing_state() { return g_digitizing_state; }

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QString::fromUtf8(kApplicationTitle));
  setWindowIcon(program_icon());
  setFont(design_font());
  QPalette button_face = palette();
  button_face.setColor(QPalette::Window, button_face.color(QPalette::Button));
  setPalette(button_face);
  // A window's move places its frame.
  move(kStartPlace);
  frame_watch_ = new FrameWatch(*this, [this] { frame_changed(); });
  set_outer_size(287, 226);
  new LeftPressHold(*this);
  // A picture file dropped on the window opens as in "Imagen".
  setAcceptDrops(true);

  build_controls();
  picture_canvas_ = std::make_unique<ImageCanvas>(*Image1);
  set_tab_order();
  connect_handlers();
  set_error_box_owner(this);
  FormCreate();
}

void TForm1::build_controls() {
  // Creation order is stacking order: the frame lies beneath the picture, and
  // the buttons and edits above every drawn control.
  Shape1 = place(new ShapeControl(this), "Shape1", 8, 8, 169, 161);

  Image1 = place(new PictureControl(this), "Image1", 5, 5, 105, 105);
  Image1->set_auto_size(true);

  const auto make_label = [this](const char* name, const char* text, int left, int top, int width,
                                 int height) {
    auto* label = place(new QLabel(QString::fromUtf8(text), this), name, left, top, width, height);
    // Labels paint their own background, as they do over the frame.
    label->setAutoFillBackground(true);
    return label;
  };
  Label1 = make_label("Label1", "dX ", 230, 78, 16, 13);
  Label2 = make_label("Label2", "dY ", 230, 104, 16, 13);

  Shape = place(new ShapeControl(this), "Shape", 210, 128, 17, 17);

  img_got = place(new PictureControl(this), "img_got", 184, 126, 20, 20);
  img_got->show_display_only(eyedropper_picture());

  Label3 = make_label("Label3", "%", 257, 130, 10, 13);
  Label3->setFont(design_font(kWindowFontHeight, true));
  Label4 = make_label("Label4", "X0", 185, 78, 13, 13);
  Label5 = make_label("Label5", "Y0", 185, 102, 13, 13);

  const auto make_button = [this](const char* name, const char* text, int top) {
    auto* button = place(new QPushButton(QString::fromUtf8(text), this), name, 184, top, 89, 25);
    // Enter presses the button with the focus, as Space does.
    button->setAutoDefault(true);
    return button;
  };
  const auto make_edit = [this](const char* name, const char* text, int left, int top, int width) {
    return place(new QLineEdit(QString::fromUtf8(text), this), name, left, top, width, 21);
  };
  cmd_img = make_button("cmd_img", "Imagen", 8);
  cmd_rect = make_button("cmd_rect", "Referencias", 40);
  dX = make_edit("dX", "11", 248, 72, 25);
  dY = make_edit("dY", "5", 248, 96, 25);
  tol = make_edit("tol", "5", 232, 126, 22);
  cmd_proc = make_button("cmd_proc", "Procesar", 152);

  MemoDots =
      place(new QPlainTextEdit(QStringLiteral("MemoDots"), this), "MemoDots", 8, 128, 161, 57);
  MemoDots->hide();

  X0 = make_edit("X0", "0", 202, 72, 25);
  Y0 = make_edit("Y0", "0", 202, 96, 25);

  opicture = new OpenPictureDialog(this);
  opicture->setObjectName(QStringLiteral("opicture"));

  ColorDialog = new QColorDialog(Qt::black, this);
  ColorDialog->setObjectName(QStringLiteral("ColorDialog"));
  ColorDialog->setOption(QColorDialog::DontUseNativeDialog);

  SaveDialog = new QFileDialog(this);
  SaveDialog->setObjectName(QStringLiteral("SaveDialog"));
  SaveDialog->setOption(QFileDialog::DontUseNativeDialog);
  SaveDialog->setAcceptMode(QFileDialog::AcceptSave);

  close_popups_with(*opicture);
  close_popups_with(*SaveDialog);
  fit_file_columns(*opicture);
  fit_file_columns(*SaveDialog);
  for (QDialog* dialog : std::initializer_list<QDialog*>{opicture, ColorDialog, SaveDialog}) {
    come_up_in_view(*dialog);
  }
  // The open dialog keeps its typed names itself.
  keep_typed_names(*SaveDialog);
}

void TForm1::set_tab_order() {
  QWidget* const order[] = {cmd_img, cmd_rect, dX, dY, tol, cmd_proc, X0, Y0};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

template <typename Sender, typename Signal, typename... Args>
void TForm1::connect_handler(Sender* sender, Signal signal, void (TForm1::*handler)(Args...)) {
  connect(sender, signal, this,
          [this, handler](Args... args) { run_guarded([&] { (this->*handler)(args...); }); });
}

void TForm1::connect_handlers() {
  connect_handler(cmd_img, &QPushButton::clicked, &TForm1::cmd_imgClick);
  connect_handler(cmd_rect, &QPushButton::clicked, &TForm1::cmd_rectClick);
  connect_handler(Image1, &PictureControl::pressed, &TForm1::Image1MouseDown);
  connect_handler(Shape, &ShapeControl::released, &TForm1::ShapeMouseUp);
  connect_handler(cmd_proc, &QPushButton::clicked, &TForm1::cmd_procClick);
  connect_handler(img_got, &PictureControl::clicked, &TForm1::img_gotClick);
  connect_handler(Image1, &PictureControl::moved, &TForm1::Image1MouseMove);
  connect_handler(Image1, &PictureControl::double_clicked, &TForm1::Image1DblClick);
}

void TForm1::mouseDoubleClickEvent(QMouseEvent* event) {
  // A double-click that a control let through (a label's) is not one on the background.
  if (childAt(event->position().toPoint()) == nullptr) {
    run_guarded([this] { FormDblClick(); });
  }
}

std::array<QWidget*, 15> TForm1::control_panel() const {
  return {cmd_img, cmd_rect, Label1,   Label2, dX,     dY, Shape, img_got,
          tol,     Label3,   cmd_proc, Label4, Label5, X0, Y0};
}

void TForm1::set_outer_size(int width, int height) {
  asked_outer_size_ = QSize(width, height);
  set_client_size_ = asked_outer_size_ - frame_size();
  resize(set_client_size_);
}

void TForm1::frame_changed() {
  if (windowState() != Qt::WindowNoState) return;
  // A resize before the window manager framed the window (a picture loaded at
  // start) can leave the client area, not the frame, at the start place.
  if (!framed_) {
    framed_ = true;
    frame_watch_->move_frame_to(kStartPlace);
  }
  // The outer size asked before the frame was known counted no frame; it is
  // asked again, unless the user has resized the window meanwhile.
  if (size() == set_client_size_) {
    set_outer_size(asked_outer_size_.width(), asked_outer_size_.height());
    // A window the screen's size (a large picture loaded at start) goes back on it.
    keep_within(screen()->availableGeometry());
  }
}

QSize TForm1::frame_size() const { return QSize(0, 0).grownBy(frame_watch_->margins()); }

int TForm1::outer_width() const { return width() + frame_size().width(); }

int TForm1::outer_height() const { return height() + frame_size().height(); }

void TForm1::show_credits() {
  if (credits_window_ != nullptr) {
    credits_window_->show_in_front();
  }
}

void TForm1::FormDblClick() { show_credits(); }

void TForm1::Image1DblClick() { show_credits(); }

void TForm1::FormCreate() { window_created(digitizing_state()); }

}  // namespace trazel
