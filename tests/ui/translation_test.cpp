/*
 * Opens each dialog twice, first with the application's translators installed and then with them
 * removed, and compares the words it shows. A data row carries a function that brings up one
 * dialog and returns its words, some Spanish words that must be among them, and the words expected
 * to be the same in both languages. Any other word common to both passes is one left untranslated.
 */
#include <QAbstractButton>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/trazel_application.h"
#include "tests/ui/job_test_support.h"
#include "ui/error_box.h"
#include "ui/main_window/t_form1.h"

namespace trazel {
namespace {

using test::DialogWatcher;

// The words a dialog shows: its title, its labels, its buttons and their tooltips.
QStringList words_of(QWidget* dialog) {
  QStringList words = {dialog->windowTitle()};
  // isVisibleTo tells whether a child would show when the dialog does, so labels and buttons the
  // dialog keeps hidden add no words.
  for (auto* label : dialog->findChildren<QLabel*>()) {
    if (label->isVisibleTo(dialog)) words << label->text();
  }
  for (auto* button : dialog->findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(dialog)) words << button->text() << button->toolTip();
  }
  // Two letters in a row are required, which drops empty tooltips, bare numbers and symbols.
  static const QRegularExpression letters(QStringLiteral("[A-Za-z]{2}"));
  words = words.filter(letters);
  words.removeDuplicates();
  words.sort();
  return words;
}

// The words of each dialog, once it is up.
using DialogWords = std::function<QStringList(TForm1&)>;

// The watcher is in place before the box opens; it reads the words and then clicks Ok to close the
// box.
QStringList words_of_error_box() {
  QStringList words;
  const auto read = DialogWatcher::answer<QMessageBox>([&](QMessageBox* box) {
    words = words_of(box);
    box->button(QMessageBox::Ok)->click();
  });
  show_error_box("Stream read error");
  return words;
}

// show() returns without waiting for an answer, unlike exec(), so the words can be read at once.
QStringList shown_words(QWidget* dialog) {
  dialog->show();
  QStringList words = words_of(dialog);
  dialog->hide();
  return words;
}

}  // namespace

// With a Spanish locale (LANG es_ES.UTF-8) every dialog speaks Spanish.
class TranslationTest : public QObject {
  Q_OBJECT

 private slots:
  void dialogs_speak_the_users_language_data() {
    QTest::addColumn<DialogWords>("words_of_dialog");
    QTest::addColumn<QStringList>("spanish");  // some of the words it must show
    // Words alike in both: names, and the program's failure messages as they stand.
    QTest::addColumn<QStringList>("alike");
    // The test table's << goes by a value's exact type; these parameters turn the lambdas and
    // braced lists into the types the columns declare.
    const auto row = [](const char* name, const DialogWords& words, const QStringList& spanish,
                        const QStringList& alike) {
      QTest::newRow(name) << words << spanish << alike;
    };
    row("open", [](TForm1& form) { return shown_words(form.opicture); },
        {"Abrir", "&Abrir", "Cancelar", "Ver en:", "Vista previa"}, {});
    row("save", [](TForm1& form) { return shown_words(form.SaveDialog); },
        {"Guardar como", "&Guardar", "Cancelar"}, {});
    row("colour", [](TForm1& form) { return shown_words(form.ColorDialog); },
        {"Selecciona color", "Aceptar", "Cancelar", "&Colores personalizados"}, {"&HTML:"});
    row("error box", [](TForm1&) { return words_of_error_box(); }, {"Aceptar"},
        {"Stream read error.", "Trazel"});
  }
  void dialogs_speak_the_users_language() {
    QFETCH(DialogWords, words_of_dialog);
    QFETCH(QStringList, spanish);
    QFETCH(QStringList, alike);
    const QStringList in_spanish = words_in_turn(words_of_dialog);
    for (const QString& word : spanish) QVERIFY2(in_spanish.contains(word), qPrintable(word));

    // No word stays as Qt has it in English.
    const QList<QTranslator*> translators = qApp->findChildren<QTranslator*>();
    // With no translator to remove, both passes would show the same language and the comparison
    // would say nothing.
    QVERIFY(!translators.isEmpty());
    for (QTranslator* translator : translators) QCoreApplication::removeTranslator(translator);
    const QStringList in_english = words_in_turn(words_of_dialog);
    // Put back before any check below, because a failing QCOMPARE leaves the function at once and
    // the next row would then run without translators.
    for (QTranslator* translator : translators) QCoreApplication::installTranslator(translator);
    QStringList untranslated;
    for (const QString& word : in_english) {
      if (in_spanish.contains(word)) untranslated << word;
    }
    // The order counts too: words_of sorts, so a row must list its alike words sorted, as "Stream
    // read error." before "Trazel".
    QCOMPARE(untranslated, alike);
  }

 private:
  // Each pass builds its own window, so that its dialogs take their texts from the translators
  // installed at that moment.
  static QStringList words_in_turn(const DialogWords& words_of_dialog) {
    TForm1 form;
    form.show();
    return words_of_dialog(form);
  }
};

}  // namespace trazel

// QTEST_MAIN would create a plain QApplication; this test needs the program's own application
// object.
int main(int argc, char** argv) {
  trazel::TrazelApplication application(argc, argv);
  trazel::TranslationTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "translation_test.moc"
