#pragma once

#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <array>
#include <memory>

#include "engine/digitizing_state.h"
#include "engine/point_list.h"
#include "ui/main_window/image_canvas.h"
#include "ui/main_window/open_picture_dialog.h"
#include "ui/main_window/picture_control.h"
#include "ui/main_window/shape_control.h"

class QDragEnterEvent;
class QDropEvent;

namespace trazel {

class FrameWatch;
class TFormCred;

// The one digitizing state of the run; it lives beside the main window, not in it.
DigitizingState& digitizing_state();

// The main window: the picture area at the top left, the control panel beside it.
class TForm1 : public QWidget {
  Q_OBJECT

 public:
  // Builds the designed layout, then runs FormCreate.
  explicit TForm1(QWidget* parent = nullptr);

  // Controls, in declaration order; the window owns them.
  QPushButton* cmd_img;
  QPushButton* cmd_rect;
  PictureControl* Image1;
  OpenPictureDialog* opicture;
  QLineEdit* dX;
  QLineEdit* dY;
  QLabel* Label1;
  QLabel* Label2;
  ShapeControl* Shape;
  QLineEdit* tol;
  QColorDialog* ColorDialog;
  PictureControl* img_got;
  QLabel* Label3;
  QPushButton* cmd_proc;
  QPlainTextEdit* MemoDots;
  QLineEdit* X0;
  QLabel* Label4;
  QLineEdit* Y0;
  QLabel* Label5;
  QFileDialog* SaveDialog;
  ShapeControl* Shape1;

  // Event handlers. A failure escaping one is shown in the error box.
  void cmd_imgClick();
  void cmd_rectClick();
  void Image1MouseDown(int x, int y);
  void ShapeMouseUp();
  void cmd_procClick();
  void img_gotClick();
  void Image1MouseMove(int x, int y);
  void FormDblClick();
  void Image1DblClick();
  void FormCreate();

  // Reads the picture file and, only once it has loaded, shows it and fits the
  // window and the panel around it (what "Imagen" does after its dialog).
  void load_picture_file(const QString& path);

  // A picture named on the command line or dropped on the window: opened as if it
  // were chosen in "Imagen", which proposes it next time; ignored, as "Imagen" is,
  // while a trace runs.
  void open_picture(const QString& path);
  // The same once the window is on the screen with its frame, so that the window
  // fits the picture as it would after "Imagen", and an error box stands over it.
  void open_picture_once_shown(const QString& path);

  // The 15 controls that move together beside the picture, "Imagen" first.
  std::array<QWidget*, 15> control_panel() const;

  // The window's size with its frame; without a frame it is the client size.
  void set_outer_size(int width, int height);
  int outer_width() const;
  int outer_height() const;
  // Moves the window, frame included, as little as it takes to lie within the room.
  void keep_within(const QRect& room);

  // The credits window that the double-clicks show; set at start-up.
  void set_credits_window(TFormCred* credits) { credits_window_ = credits; }
  TFormCred* credits_window() const { return credits_window_; }

  // True while "Procesar" traces; a command that would upset the trace is ignored meanwhile.
  bool trace_running() const { return trace_running_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void build_controls();
  void set_tab_order();
  void connect_handlers();
  template <typename Sender, typename Signal, typename... Args>
  void connect_handler(Sender* sender, Signal signal, void (TForm1::*handler)(Args...));
  void frame_changed();
  // The frame's width and height together, as the window system knows it now.
  QSize frame_size() const;
  void show_credits();
  void apply_feedback(const PickFeedback& feedback);
  // The trace of "Procesar"; false when the window was closed during it.
  bool trace_points();
  void clear_point_list();
  void save_point_list_as_chosen();

  TFormCred* credits_window_ = nullptr;
  FrameWatch* frame_watch_ = nullptr;
  QSize asked_outer_size_;
  // The client size that the last asked outer size gave.
  QSize set_client_size_;
  bool framed_ = false;
  QString picture_once_shown_;
  bool trace_running_ = false;
  bool closed_during_trace_ = false;
  // The PictureCanvas over Image1's bitmap.
  std::unique_ptr<ImageCanvas> picture_canvas_;
  // The lines MemoDots shows: the bytes the file receives.
  PointList point_list_;
  QColor confirmed_color_ = Qt::black;
  QString confirmed_save_name_;
};

}  // namespace trazel
