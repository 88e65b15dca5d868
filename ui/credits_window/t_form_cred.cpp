#include "ui/credits_window/t_form_cred.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QPalette>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "ui/credits_window/step_aside.h"
#include "ui/error_box.h"
#include "ui/frame_watch.h"
#include "ui/program_pictures.h"
#include "ui/window_font.h"

namespace trazel {
namespace {

// A dialog of the main window, so that the window manager keeps it with that
// window; its frame offers the system menu and close only.
constexpr Qt::WindowFlags kFixedDialog = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

// Labels size themselves to their text from the designed top left.
QLabel* make_label(QWidget* parent, const char* name, const char* text, int left, int top,
                   const QFont& font) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setFont(font);
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace

TFormCred::TFormCred(QWidget* main_window) : QWidget(main_window, kFixedDialog) {
  setObjectName(QStringLiteral("FormCred"));
  setWindowTitle(QStringLiteral("Créditos  -  Trazels"));
  setFixedSize(416, 177);
  setFont(design_font());
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  // Only the main window's closing ends the program.
  setAttribute(Qt::WA_QuitOnClose, false);

  Label1 = make_label(this, "Label1", "T r a z e l s  - ver 2.0", 8, 8, design_font(16, true));
  Label2 = make_label(this, "Label2", "Programado por :", 24, 40, design_font(13, true));
  Label3 = make_label(this, "Label3", "El equipo de Trazel", 64, 72, design_font(13));
  Label4 = make_label(this, "Label4", "trazel@example.org", 80, 88, design_font());
  Label5 = make_label(this, "Label5", "Valparaíso, diciembre de 2026", 80, 144, design_font());
  Label6 = make_label(this, "Label6", "Proyecto Trazel", 24, 120, design_font(13, true));

  Image1 = new JpegPictureControl(JpegPicture(credits_picture_file()), this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(288, 8, 108, 128);

  cmd_ok = new QPushButton(QStringLiteral("Aceptar"), this);
  cmd_ok->setObjectName(QStringLiteral("cmd_ok"));
  cmd_ok->setGeometry(312, 144, 75, 25);
  // Enter presses it when it has the focus, as Space does.
  cmd_ok->setAutoDefault(true);
  connect(cmd_ok, &QPushButton::clicked, this, [this] { run_guarded([this] { cmd_okClick(); }); });
  // Escape closes it as "Aceptar" does, wherever the focus is in it.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, cmd_ok, &QPushButton::click);
  frame_watch_ = new FrameWatch(*this, [this] { frame_changed(); });
  step_aside_for_modal_dialogs(*this);
}

void TFormCred::cmd_okClick() { hide(); }

void TFormCred::show_in_front() {
  // A minimized window would stay minimized on a mere show.
  setWindowState(windowState() & ~Qt::WindowMinimized);
  show();
  raise();
  activateWindow();
}

void TFormCred::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Placed here, before the window is on the screen; its frame, known later, places it again.
  if (!placed_) {
    placed_ = true;
    first_showing_ = true;
    place_centred_on_desktop();
  }
}

void TFormCred::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  first_showing_ = false;
}

void TFormCred::frame_changed() {
  // Centred before the window manager framed the window, or before it gave the
  // frame its last size, the place counted another frame; it is centred again on
  // every change while first shown, so the last frame places it.
  if (first_showing_) {
    place_centred_on_desktop();
  }
}

void TFormCred::place_centred_on_desktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  const QRect desktop = screen->virtualGeometry();
  const QSize outer = size().grownBy(frame_watch_->margins());
  frame_watch_->move_frame_to(
      QPoint(desktop.left() + std::max(0, (desktop.width() - outer.width()) / 2),
             desktop.top() + std::max(0, (desktop.height() - outer.height()) / 2)));
}

}  // namespace trazel
