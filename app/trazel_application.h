#pragma once

#include <QApplication>

namespace trazel {

// The application object, with Qt's texts in the user's language. A failure that escapes any event
// handler ends that handler and is shown in the error box; the event loop goes on.
class TrazelApplication : public QApplication {
  Q_OBJECT

 public:
  TrazelApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace trazel
