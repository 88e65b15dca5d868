#pragma once

#include <QFileDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace trazel {

class FittedPicture;

// The open-picture dialog: the picture formats as file types, "All" first and
// selected; a typed name of a missing file is accepted as chosen. A pane at the
// right previews the selected picture with its width and height; its button
// opens a larger modal preview.
class OpenPictureDialog : public QFileDialog {
  Q_OBJECT

 public:
  explicit OpenPictureDialog(QWidget* parent = nullptr);

  // Runs the dialog modally with the name chosen last time filled in. False when
  // the user cancels.
  bool execute();

  // The full path chosen last; empty until a name is chosen.
  const QString& file_name() const { return file_name_; }
  // The name to propose next time, as if it had been chosen.
  void set_file_name(const QString& path) { file_name_ = path; }

 private:
  void add_preview_pane();
  void match_patterns_of(const QString& filter);
  void preview(const QString& path);
  void show_large_preview();

  QString file_name_;
  QString previewed_path_;
  FittedPicture* preview_view_ = nullptr;
  QLabel* preview_size_ = nullptr;
  QPushButton* large_preview_button_ = nullptr;
};

}  // namespace trazel
