#include "ui/main_window/dialog_popups.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <utility>

namespace trazel {
namespace {

// Takes the completers off the dialog's edit boxes while the dialog is hidden: a
// completer without its box shows nothing, whatever arrives later.
class PopupsWithDialog : public QObject {
 public:
  explicit PopupsWithDialog(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog) {
    dialog.installEventFilter(this);
    // A folder typed and entered lists its names a moment later, when the user has moved on:
    // the list waits for the next key typed into the name box.
    if (auto* files = dialog.findChild<QFileSystemModel*>()) {
      connect(files, &QFileSystemModel::rootPathChanged, this, [this] { detach_completers(); });
    }
    if (auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
      connect(box, &QLineEdit::textEdited, this, [this] { attach_completers(); });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &dialog_) {
      if (event->type() == QEvent::Hide) detach_completers();
      if (event->type() == QEvent::Show) attach_completers();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  struct Detached {
    QPointer<QLineEdit> box;
    QPointer<QCompleter> completer;
  };

  void detach_completers() {
    for (QLineEdit* box : dialog_.findChildren<QLineEdit*>()) {
      QCompleter* completer = box->completer();
      if (completer == nullptr) continue;
      completer->popup()->hide();
      // The dialog owns its completer: taking it off the box does not delete it.
      if (completer->parent() == box) completer->setParent(&dialog_);
      box->setCompleter(nullptr);
      detached_.append({box, completer});
    }
  }

  void attach_completers() {
    for (const Detached& detached : std::as_const(detached_)) {
      if (detached.box && detached.completer && detached.box->completer() == nullptr) {
        detached.box->setCompleter(detached.completer);
      }
    }
    detached_.clear();
  }

  QFileDialog& dialog_;
  QList<Detached> detached_;
};

}  // namespace

void close_popups_with(QFileDialog& dialog) { new PopupsWithDialog(dialog); }

}  // namespace trazel
