#include "ui/main_window/open_picture_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_registry.h"
#include "ui/main_window/typed_names.h"

namespace trazel {

// A picture drawn centred in the frame, shrunk to fit with its aspect kept; a
// smaller picture is drawn one to one.
class FittedPicture : public QFrame {
 public:
  explicit FittedPicture(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
  }

  const QImage& picture() const { return picture_; }
  void set_picture(QImage picture) {
    picture_ = std::move(picture);
    shrunk_ = QImage();
    update();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (picture_.isNull()) return;
    const QRect room = contentsRect();
    QSize size = picture_.size();
    if (size.width() > room.width() || size.height() > room.height()) {
      size.scale(room.size(), Qt::KeepAspectRatio);
    }
    // Shrinking a large picture is slow: done once for each size of the frame.
    if (shrunk_.size() != size) {
      shrunk_ = picture_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    QRect target(QPoint(), size);
    target.moveCenter(room.center());
    QPainter(this).drawImage(target.topLeft(), shrunk_);
  }

 private:
  QImage picture_;
  QImage shrunk_;
};

namespace {

QStringList dialog_filters() {
  QStringList filters;
  for (const std::string& filter : picture_dialog_filters()) {
    filters.append(QString::fromStdString(filter));
  }
  return filters;
}

}  // namespace

OpenPictureDialog::OpenPictureDialog(QWidget* parent) : QFileDialog(parent) {
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptOpen);
  // Any name is returned as chosen, that of a missing file too.
  setFileMode(QFileDialog::AnyFile);
  setSizeGripEnabled(true);
  const QStringList filters = dialog_filters();
  setNameFilters(filters);
  selectNameFilter(filters.first());
  match_patterns_of(filters.first());
  connect(this, &QFileDialog::filterSelected, this, &OpenPictureDialog::match_patterns_of);
  add_preview_pane();
  connect(this, &QFileDialog::currentChanged, this, &OpenPictureDialog::preview);

  // The dialog greys its button and picks the file to return from its list,
  // which may still be loading or hold a stale selection: the typed name wins.
  name_box_ = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  if (auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"))) {
    open_button_ = buttons->button(QDialogButtonBox::Open);
  }
  if (open_button_ != nullptr) open_button_->installEventFilter(this);
  if (name_box_ != nullptr) {
    // Enter acts on the name as it stands, grey button or not.
    connect(name_box_, &QLineEdit::returnPressed, this, &OpenPictureDialog::accept);
    // The preview shows what Enter would open: the file typed last, or clicked last.
    connect(name_box_, &QLineEdit::textChanged, this, [this] { preview(typed_file_path()); });
  }
  keep_typed_names(*this);
}

bool OpenPictureDialog::execute() {
  typed_choice_.clear();
  if (!file_name_.isEmpty()) {
    selectFile(file_name_);
    // The list selects the file without making it current, which is what previews.
    preview(file_name_);
  }
  const bool chosen = exec() == QDialog::Accepted;
  // The previewed picture may be large and is of no use once the dialog is closed.
  preview(QString());
  if (chosen) file_name_ = typed_choice_.isEmpty() ? selectedFiles().value(0) : typed_choice_;
  return chosen;
}

QString OpenPictureDialog::typed_file_path() const {
  if (name_box_ == nullptr || name_box_->text().isEmpty()) return QString();
  const QString path = directory().absoluteFilePath(name_box_->text());
  return QFileInfo(path).isDir() ? QString() : path;
}

void OpenPictureDialog::accept() {
  typed_choice_ = typed_file_path();
  if (typed_choice_.isEmpty()) {
    QFileDialog::accept();
  } else {
    // A typed file is taken as it stands, past the file dialog's own checks.
    QDialog::accept();  // NOLINT(bugprone-parent-virtual-call)
  }
}

bool OpenPictureDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == open_button_ && event->type() == QEvent::EnabledChange &&
      !open_button_->isEnabled() && !typed_file_path().isEmpty()) {
    open_button_->setEnabled(true);
  }
  return QFileDialog::eventFilter(watched, event);
}

void OpenPictureDialog::match_patterns_of(const QString& filter) {
  // The dialog splits a file type's patterns at blanks only; "All" joins them with ";".
  auto* files = findChild<QFileSystemModel*>();
  if (files == nullptr) return;
  const QString patterns = filter.section('(', -1).section(')', 0, 0);
  files->setNameFilters(patterns.split(';', Qt::SkipEmptyParts));
}

void OpenPictureDialog::add_preview_pane() {
  auto* pane = new QWidget(this);
  pane->setObjectName(QStringLiteral("preview_pane"));
  preview_size_ = new QLabel(pane);
  preview_size_->setObjectName(QStringLiteral("preview_size"));
  large_preview_button_ = new QPushButton(tr("Preview"), pane);
  large_preview_button_->setObjectName(QStringLiteral("preview_button"));
  large_preview_button_->setEnabled(false);
  connect(large_preview_button_, &QPushButton::clicked, this,
          &OpenPictureDialog::show_large_preview);
  preview_view_ = new FittedPicture(pane);
  preview_view_->setObjectName(QStringLiteral("preview_picture"));
  preview_view_->setMinimumSize(160, 160);

  auto* heading = new QHBoxLayout;
  heading->addWidget(preview_size_, 1);
  heading->addWidget(large_preview_button_);
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(heading);
  column->addWidget(preview_view_, 1);

  // The dialog's own widgets stand in a grid: the pane takes a column of its own.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    grid->addWidget(pane, 0, grid->columnCount(), grid->rowCount(), 1);
  } else {
    layout()->addWidget(pane);
  }
}

void OpenPictureDialog::preview(const QString& path) {
  QImage picture;
  if (!path.isEmpty()) picture = read_picture_preview(QFile::encodeName(path).toStdString());
  preview_size_->setText(
      picture.isNull() ? QString()
                       : QStringLiteral("%1 x %2").arg(picture.width()).arg(picture.height()));
  large_preview_button_->setEnabled(!picture.isNull());
  preview_view_->set_picture(std::move(picture));
  previewed_path_ = path;
}

void OpenPictureDialog::show_large_preview() {
  QDialog large(this);
  large.setObjectName(QStringLiteral("large_preview"));
  large.setWindowTitle(QFileInfo(previewed_path_).fileName());
  auto* view = new FittedPicture(&large);
  view->setObjectName(QStringLiteral("large_preview_picture"));
  view->set_picture(preview_view_->picture());
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &large);
  connect(buttons, &QDialogButtonBox::rejected, &large, &QDialog::reject);
  auto* column = new QVBoxLayout(&large);
  column->addWidget(view, 1);
  column->addWidget(buttons);

  // Room for the whole picture where the screen allows it.
  const QSize least(200, 200);
  view->setMinimumSize(least);
  const QSize room = screen()->availableGeometry().size() * 3 / 4;
  const int frame = 2 * view->frameWidth();
  const QSize wanted =
      (view->picture().size() + QSize(frame, frame)).boundedTo(room).expandedTo(least);
  large.resize(large.sizeHint() + (wanted - least));
  large.exec();
}

}  // namespace trazel
