#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "engine/job.h"
#include "platform/decimal_separator.h"
#include "platform/point_list_file.h"
#include "ui/main_window/t_form1.h"

namespace trazel {
namespace {

// Thrown from the point handler when the window has been closed: the trace ends
// at once and nothing is saved. No failure, so no error box.
struct WindowClosed {};

// Marks the trace as running for as long as this lives, failures included.
class TraceRunning {
 public:
  explicit TraceRunning(bool& running) : running_(running) { running_ = true; }
  ~TraceRunning() { running_ = false; }
  TraceRunning(const TraceRunning&) = delete;
  TraceRunning& operator=(const TraceRunning&) = delete;

 private:
  bool& running_;
};

// Puts the list into the memo when the command ends; the CR LF after each line
// becomes the memo's line break.
class ShowListOnExit {
 public:
  ShowListOnExit(QPlainTextEdit& memo, const PointList& list) : memo_(memo), list_(list) {}
  ~ShowListOnExit() { memo_.setPlainText(QString::fromLatin1(list_.text())); }
  ShowListOnExit(const ShowListOnExit&) = delete;
  ShowListOnExit& operator=(const ShowListOnExit&) = delete;

 private:
  QPlainTextEdit& memo_;
  const PointList& list_;
};

// For as long as this lives, failures included, the picture keeps the pixels under the
// markers that the trace draws, and shows the markers at the display's pace; painting
// each one as it comes would cost more than the trace. The last ones show when it ends.
class TraceDrawing {
 public:
  explicit TraceDrawing(ImageCanvas& canvas) : canvas_(canvas) {
    canvas_.start_remembering();
    canvas_.start_pacing();
  }
  ~TraceDrawing() {
    canvas_.stop_remembering();
    canvas_.stop_pacing();
  }
  TraceDrawing(const TraceDrawing&) = delete;
  TraceDrawing& operator=(const TraceDrawing&) = delete;

 private:
  ImageCanvas& canvas_;
};

// The text of an edit as the engine reads it. It is read at every point, and
// converted again only when it has changed.
class EditText {
 public:
  explicit EditText(const QLineEdit& edit) : edit_(edit) {}
  const std::string& read() {
    if (const QString text = edit_.text(); text != converted_from_) {
      converted_ = text.toStdString();
      converted_from_ = text;
    }
    return converted_;
  }

 private:
  const QLineEdit& edit_;
  QString converted_from_;
  std::string converted_;
};

}  // namespace

void TForm1::cmd_procClick() {
  DigitizingState& state = digitizing_state();
  // A trace inside a running trace would empty and save the list twice.
  if (state.stage != Stage::StartTaken || trace_running_) {
    return;
  }
  clear_point_list();
  // The memo is hidden and nothing reads it while the command runs, so it takes the
  // list when the command ends, however it ends: a line appended to it per point
  // would cost more than the trace itself, and filling it before the save dialog
  // would keep the user waiting for it.
  const ShowListOnExit show_list(*MemoDots, point_list_);
  // A run that failed left its markers over the curve: this one traces the picture
  // as that one found it.
  picture_canvas_->take_back_drawings();
  if (!trace_points()) {
    return;
  }
  save_point_list_as_chosen();
  trace_finished(state);
  picture_canvas_->forget_drawings();
}

bool TForm1::trace_points() {
  const TraceRunning running(trace_running_);
  const TraceDrawing drawing(*picture_canvas_);
  closed_during_trace_ = false;
  EditText x0(*X0), dx(*dX), y0(*Y0), dy(*dY), tolerance(*tol);
  const auto read_fields = [&] {
    return JobFields{{x0.read(), dx.read(), y0.read(), dy.read()}, tolerance.read()};
  };
  JobSteps steps;
  steps.separator = current_decimal_separator();
  steps.after_point = [&](JobFields& fields) {
    // Whatever the user did meanwhile takes effect.
    QCoreApplication::processEvents();
    if (closed_during_trace_) {
      throw WindowClosed{};
    }
    fields = read_fields();
  };
  try {
    run_job(*picture_canvas_, digitizing_state(), read_fields(), steps, point_list_);
  } catch (const WindowClosed&) {
    return false;
  }
  return true;
}

void TForm1::clear_point_list() {
  point_list_.clear();
  MemoDots->clear();
}

void TForm1::save_point_list_as_chosen() {
  if (!confirmed_save_name_.isEmpty()) {
    SaveDialog->selectFile(confirmed_save_name_);
  } else if (!opicture->file_name().isEmpty()) {
    // The first list of a run goes beside its picture, not into the folder the program ran in.
    SaveDialog->setDirectory(QFileInfo(opicture->file_name()).absolutePath());
  }
  if (SaveDialog->exec() != QDialog::Accepted || SaveDialog->selectedFiles().isEmpty()) {
    return;
  }
  confirmed_save_name_ = SaveDialog->selectedFiles().first();
  save_point_list(point_list_, QFile::encodeName(confirmed_save_name_).toStdString());
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (trace_running_) {
    closed_during_trace_ = true;
  }
  QWidget::closeEvent(event);
}

}  // namespace trazel
