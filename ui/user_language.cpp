/*
 * Loads Qt's translation for the user's locale and, when that turns out to be Spanish, installs a
 * small in-memory translator for the program's own texts on top.
 */
#include "ui/user_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace trazel {
namespace {

struct SpanishText {
  const char* context;
  const char* english;
  const char* spanish;
};

constexpr SpanishText kSpanishTexts[] = {
    {"trazel::OpenPictureDialog", "Preview", "Vista previa"},
};

// The program's own texts that Qt's dialogs show beside theirs.
class SpanishTexts : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // A QTranslator with no file loaded reports itself empty; this one holds its texts in the table.
  bool isEmpty() const override { return false; }

  QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                    int /*n*/) const override {
    for (const SpanishText& text : kSpanishTexts) {
      if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.english) == 0) {
        return QString::fromUtf8(text.spanish);
      }
    }
    // A null string means not found, so Qt goes on to the translators installed earlier, then to
    // the source text.
    return {};
  }
};

}  // namespace

void install_user_language() {
  QCoreApplication* application = QCoreApplication::instance();
  auto* qt_texts = new QTranslator(application);
  if (!qt_texts->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete qt_texts;
    return;
  }
  QCoreApplication::installTranslator(qt_texts);
  // Tests the language of the file that was loaded, not the locale, so both sets of texts agree.
  if (qt_texts->language().startsWith(QLatin1String("es"))) {
    QCoreApplication::installTranslator(new SpanishTexts(application));
  }
}

}  // namespace trazel
