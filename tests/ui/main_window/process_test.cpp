#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "tests/ui/file_dialog_clicks.h"
#include "tests/ui/job_test_support.h"
#include "tests/ui/shown_windows.h"
#include "ui/main_window/t_form1.h"

namespace trazel {

using namespace test;

namespace {

// The list of the worked example: the four points with the texts at start.
const QByteArray kExampleFile = kWorkedExampleList;
const std::vector<QPoint> kExamplePoints = as_points(kWorkedExamplePoints);

using SaveAnswer = std::function<void(QFileDialog*)>;

void cancel(QFileDialog* dialog) { dialog->reject(); }

QByteArray file_bytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(no file)";
  return file.readAll();
}

// A file already there before the list is saved.
bool write_file(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A marker is drawn around the point: yellow inside, black on its outline.
bool marked(const TForm1& form, QPoint at) {
  return color_at(form, at) == kYellow && color_at(form, at - QPoint(3, 0)) == kBlack;
}

}  // namespace

// "Procesar" on the main window, with its real save dialog answered as a user would.
class ProcessTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    show_new_main_window(form_);
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }
  void cleanup() {
    form_.reset();
    folder_.reset();
  }

  void the_whole_job_as_a_user_does_it() {
    // "Imagen" and the open dialog, on the chart saved as a Windows bitmap.
    QVERIFY(example_chart().save(folder_->filePath("grafico.bmp"), "BMP"));
    {
      const auto open_dialog = DialogWatcher::answer<QFileDialog>(
          [&](QFileDialog* dialog) { choose_file(dialog, folder_->path(), "grafico.bmp"); });
      click_at(form_->cmd_img, {5, 5});
      QCOMPARE(open_dialog->answered(), 1);
    }
    QCOMPARE(digitizing_state().stage, Stage::PictureLoaded);
    QCOMPARE(form_->Image1->size(), QSize(200, 400));
    pick_worked_example(*form_);
    QCOMPARE(digitizing_state().stage, Stage::StartTaken);
    QString proposed = "(not shown)";
    const Outcome first = procesar([&](QFileDialog* dialog) {
      QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
      QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
      // The toolkit asks before replacing a file.
      QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
      QCOMPARE(dialog->defaultSuffix(), QString());
      proposed = name_box_text(dialog);
      choose_file(dialog, folder_->path(), "curva.txt");
    });
    const QString file = folder_->filePath("curva.txt");
    QCOMPARE(first.save_dialogs, 1);
    QCOMPARE(first.messages, QStringList());
    QCOMPARE(proposed, QString());
    QCOMPARE(file_bytes(file), kExampleFile);
    QCOMPARE(file_bytes(file).size(), 54);
    QCOMPARE(memo_text(), kExampleFile);
    for (const QPoint point : kExamplePoints) QVERIFY(marked(*form_, point));
    const QImage on_screen = form_->Image1->grab().toImage();
    QCOMPARE(on_screen.pixelColor(kExamplePoints[3]), QColor(Qt::yellow));
    QCOMPARE(digitizing_state().stage, Stage::Traced);

    // A finished trace: "Procesar" does nothing.
    const QImage traced = form_->Image1->picture().copy();
    const Outcome second = procesar(cancel);
    QCOMPARE(second.save_dialogs, 0);
    QCOMPARE(memo_text(), kExampleFile);
    QCOMPARE(form_->Image1->picture(), traced);

    // The next job's save dialog proposes the name confirmed last.
    pick_example_job();
    procesar([&](QFileDialog* dialog) {
      proposed = name_box_text(dialog);
      dialog->reject();
    });
    QCOMPARE(proposed, QString("curva.txt"));
  }

  void procesar_before_the_start_point_does_nothing_data() {
    QTest::addColumn<bool>("picture");
    QTest::newRow("no picture") << false;
    QTest::newRow("references pending") << true;
  }
  void procesar_before_the_start_point_does_nothing() {
    QFETCH(bool, picture);
    if (picture) {
      show_picture(*form_, example_chart());
      click_at(form_->cmd_rect, {5, 5});
      click_at(form_->Image1, {0, 40});
    }
    const Outcome outcome = procesar(cancel);
    QCOMPARE(outcome.save_dialogs, 0);
    QCOMPARE(form_->MemoDots->toPlainText(), QString("MemoDots"));
  }

  void a_failing_point_ends_the_command_data() {
    QTest::addColumn<QPoint>("upper");
    QTest::addColumn<QStringList>("fields");  // X0, dX, Y0, dY
    QTest::addColumn<QString>("message");
    const QStringList start{"0", "11", "0", "5"};
    QTest::newRow("invalid X0") << QPoint(0, 40) << QStringList{"1,5", "11", "0", "5"}
                                << "'1,5' is not a valid floating point value.";
    QTest::newRow("dX before dY") << QPoint(0, 40) << QStringList{"0", "x", "0", " 5 y"}
                                  << "'x' is not a valid floating point value.";
    QTest::newRow("references on one column")
        << QPoint(124, 40) << start << "Floating point division by zero.";
    QTest::newRow("the division before the texts")
        << QPoint(124, 40) << QStringList{"1,5", "11", "0", "5"}
        << "Floating point division by zero.";
    QTest::newRow("beyond the single range")
        << QPoint(0, 40) << QStringList{"0", "1e39", "0", "5"} << "Floating point overflow.";
  }
  void a_failing_point_ends_the_command() {
    QFETCH(QPoint, upper);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    show_picture(*form_, example_chart());
    pick_pass(*form_, upper, {124, 340}, {100, 200});
    set_fields(fields);
    const Outcome outcome = procesar(cancel);
    QCOMPARE(outcome.messages, QStringList{message});
    QCOMPARE(outcome.save_dialogs, 0);
    QVERIFY(marked(*form_, kExamplePoints[0]));
    QCOMPARE(color_at(*form_, kExamplePoints[1]), kCurveBlue);
    QCOMPARE(memo_text(), QByteArray());
    QCOMPARE(digitizing_state().stage, Stage::StartTaken);
  }

  void procesar_after_a_failure_traces_the_picture_as_the_failed_run_found_it_data() {
    QTest::addColumn<QString>("field");  // the number field given a text that fails, if any
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("save_name");
    QTest::addColumn<QString>("message");  // %1: the test's folder
    QTest::newRow("at the first point") << "X0"
                                        << "1,5"
                                        << "curva.txt"
                                        << "'1,5' is not a valid floating point value.";
    // 110 / 124 of 3.9e38 is beyond the single range, 105 / 124 of it is not.
    QTest::newRow("at a later point") << "dX"
                                      << "3.9e38"
                                      << "curva.txt"
                                      << "Floating point overflow.";
    QTest::newRow("at the save") << ""
                                 << ""
                                 << "missing/curva.txt"
                                 << "Cannot create file %1/missing/curva.txt.";
  }
  void procesar_after_a_failure_traces_the_picture_as_the_failed_run_found_it() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, save_name);
    QFETCH(QString, message);
    const QString file = folder_->filePath("curva.txt");
    // A run that never failed, for the picture it leaves.
    pick_example_job();
    save_as("curva.txt");
    QCOMPARE(file_bytes(file), kExampleFile);
    const QImage never_failed = form_->Image1->picture().copy();
    QVERIFY(QFile::remove(file));

    pick_example_job();
    auto* const failing_field =
        field.isEmpty() ? nullptr : form_->findChild<QLineEdit*>(field, Qt::FindDirectChildrenOnly);
    const QString good_text = failing_field != nullptr ? failing_field->text() : QString();
    if (failing_field != nullptr) failing_field->setText(text);
    QCOMPARE(save_as(save_name).messages, QStringList{message.arg(folder_->path())});
    QCOMPARE(digitizing_state().stage, Stage::StartTaken);
    // The failed run's markers stay until the next run starts.
    QVERIFY(marked(*form_, kExamplePoints[0]));

    if (failing_field != nullptr) failing_field->setText(good_text);
    const Outcome retry = save_as("curva.txt");
    QCOMPARE(retry.messages, QStringList());
    QCOMPARE(file_bytes(file), kExampleFile);
    QCOMPARE(form_->Image1->picture(), never_failed);
    QCOMPARE(digitizing_state().stage, Stage::Traced);
  }

  void a_failed_run_on_an_earlier_picture_leaves_the_new_one_alone() {
    pick_example_job();
    form_->X0->setText("1,5");
    QCOMPARE(procesar(cancel).messages.size(), 1);
    form_->X0->setText("0");
    // A green pixel where the failed run's first marker lay; the new picture has no curve.
    const QImage picture = chart({200, 400}, {{100, 200}});
    QImage with_green = picture;
    with_green.setPixelColor(kExamplePoints[0], Qt::green);
    show_picture(*form_, with_green);
    pick_worked_example(*form_);
    const QImage picked = form_->Image1->picture().copy();
    QCOMPARE(procesar(cancel).save_dialogs, 1);
    QCOMPARE(form_->Image1->picture(), picked);
  }

  void the_tolerance_field_data() {
    QTest::addColumn<QString>("tolerance");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("message");
    // The curve lies 10 of 255 off the start point's blue: 3.9 %.
    QTest::newRow("exact") << "0" << 0 << QString();
    QTest::newRow("too little") << "3" << 0 << QString();
    QTest::newRow("the default") << "5" << 4 << QString();
    QTest::newRow("read like the numbers") << " 4.5 " << 4 << QString();
    QTest::newRow("everything") << "100" << 4 << QString();
    QTest::newRow("not a number") << "5%" << 0 << "'5%' is not a valid floating point value.";
    QTest::newRow("below 0") << "-0.5" << 0 << "La tolerancia debe estar entre 0 y 100.";
    QTest::newRow("above 100") << "100.01" << 0 << "La tolerancia debe estar entre 0 y 100.";
  }
  void the_tolerance_field() {
    QFETCH(QString, tolerance);
    QFETCH(int, points);
    QFETCH(QString, message);
    show_picture(*form_, off_colour_chart());
    pick_worked_example(*form_);
    form_->tol->setText(tolerance);
    const Outcome outcome = procesar(cancel);
    QCOMPARE(outcome.messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(memo_lines(), points);
    QCOMPARE(digitizing_state().stage, message.isEmpty() ? Stage::Traced : Stage::StartTaken);
  }

  void cancelling_the_save_dialog_writes_nothing() {
    pick_example_job();
    const Outcome outcome = procesar(cancel);
    QCOMPARE(outcome.save_dialogs, 1);
    QCOMPARE(QDir(folder_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList());
    QCOMPARE(digitizing_state().stage, Stage::Traced);
    QCOMPARE(memo_text(), kExampleFile);
  }

  void a_file_that_cannot_be_created_is_reported() {
    pick_example_job();
    const Outcome outcome = save_as("missing/curva.txt");
    const QString file = folder_->filePath("missing/curva.txt");
    QCOMPARE(outcome.messages, QStringList{"Cannot create file " + file + "."});
    QVERIFY(!QFile::exists(file));
    QCOMPARE(digitizing_state().stage, Stage::StartTaken);
    QCOMPARE(memo_text(), kExampleFile);
    for (const QPoint point : kExamplePoints) QVERIFY(marked(*form_, point));
  }

  void a_trace_with_no_point_saves_an_empty_file() {
    show_picture(*form_, chart({200, 400}, {{100, 200}}));
    pick_worked_example(*form_);
    form_->X0->setText("no number is read");
    const Outcome outcome = save_as("vacia");
    const QString file = folder_->filePath("vacia");
    QCOMPARE(outcome.messages, QStringList());
    QVERIFY(QFile::exists(file));  // no extension added
    QCOMPARE(file_bytes(file), QByteArray());
    QCOMPARE(digitizing_state().stage, Stage::Traced);
  }

  void replacing_a_file_is_asked_first_data() {
    QTest::addColumn<bool>("replace");
    QTest::newRow("replaced") << true;
    QTest::newRow("kept") << false;
  }
  void replacing_a_file_is_asked_first() {
    QFETCH(bool, replace);
    const QString file = folder_->filePath("old.txt");
    const QByteArray old_content = "an older and longer content than the new list of points\r\n";
    QVERIFY(write_file(file, old_content));
    pick_example_job();
    int asked = 0;
    const Outcome outcome = procesar(
        [&](QFileDialog* dialog) {
          // Refused, the question leaves the dialog up: the user cancels it then.
          if (asked++ == 0) {
            choose_file(dialog, folder_->path(), "old.txt");
          } else {
            dialog->reject();
          }
        },
        replace ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(outcome.messages.size(), 1);
    QVERIFY(outcome.messages.front().contains("old.txt"));
    QCOMPARE(file_bytes(file), replace ? kExampleFile : old_content);
    QCOMPARE(digitizing_state().stage, Stage::Traced);
  }

  // The first save dialog of a run opens in the folder of the picture, wherever the program
  // was started; a confirmed name is proposed after it.
  void the_first_save_dialog_opens_in_the_pictures_folder() {
    QVERIFY(QDir(folder_->path()).mkdir("charts"));
    const QString picture = folder_->filePath("charts/grafico.bmp");
    QVERIFY(example_chart().save(picture, "BMP"));
    form_->open_picture(picture);
    pick_worked_example(*form_);
    QString shown;
    procesar([&](QFileDialog* dialog) {
      shown = dialog->directory().absolutePath();
      dialog->reject();
    });
    QCOMPARE(shown, folder_->filePath("charts"));
  }

  // A pick made by mistake on the curve, then "Referencias" again: the abandoned markers come
  // off the picture, so the trace finds every point it finds without the mistake.
  void picks_abandoned_by_referencias_leave_no_marker_data() {
    QTest::addColumn<std::vector<QPoint>>("mistakes");  // clicked before "Referencias" again
    QTest::newRow("the upper reference") << std::vector<QPoint>{{110, 196}};
    QTest::newRow("both references") << std::vector<QPoint>{{110, 196}, {120, 178}};
  }
  void picks_abandoned_by_referencias_leave_no_marker() {
    QFETCH(std::vector<QPoint>, mistakes);
    show_picture(*form_, example_chart());
    const QImage before = form_->Image1->picture().copy();
    click_at(form_->cmd_rect, {10, 10});
    for (const QPoint at : mistakes) click_at(form_->Image1, at);
    QVERIFY(marked(*form_, mistakes.front()));
    click_at(form_->cmd_rect, {10, 10});
    QCOMPARE(form_->Image1->picture(), before);
    pick_worked_example(*form_);
    QCOMPARE(save_as("curva.txt").messages, QStringList());
    QCOMPARE(file_bytes(folder_->filePath("curva.txt")), kExampleFile);
  }

  // A file clicked in the list, then another name typed over it or the clicked name edited:
  // the typed name is saved, and the clicked file is neither asked about nor replaced.
  void a_name_typed_over_a_clicked_file_is_saved_data() {
    QTest::addColumn<QString>("typed");  // {folder} stands for the test's folder
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("edited");  // the clicked name edited rather than typed over
    QTest::newRow("a new name") << "nuevo.txt"
                                << "nuevo.txt" << false;
    QTest::newRow("the clicked name edited") << "2"
                                             << "aa2.txt" << true;
    QTest::newRow("a path into another folder") << "{folder}/other/b.txt"
                                                << "other/b.txt" << false;
  }
  void a_name_typed_over_a_clicked_file_is_saved() {
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, edited);
    QVERIFY(QDir(folder_->path()).mkdir("other"));
    const QString clicked = folder_->filePath("aa.txt");
    const QByteArray old_content = "kept\r\n";
    QVERIFY(write_file(clicked, old_content));
    pick_example_job();
    const Outcome outcome = procesar([&](QFileDialog* dialog) {
      QApplication::setActiveWindow(dialog);
      dialog->setDirectory(folder_->path());
      click_listed_file(*dialog, "aa.txt");
      auto* name_box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      QCOMPARE(name_box->text(), QString("aa.txt"));
      name_box->setFocus();
      if (edited) {
        name_box->setCursorPosition(2);
      } else {
        name_box->selectAll();
      }
      QTest::keyClicks(name_box, QString(typed).replace("{folder}", folder_->path()));
      press_enter_in_name_box();
      if (dialog->isVisible()) dialog->reject();
    });
    QCOMPARE(outcome.messages, QStringList());
    QCOMPARE(file_bytes(folder_->filePath(saved)), kExampleFile);
    QCOMPARE(file_bytes(clicked), old_content);
  }

  // Clicked and confirmed as it stands, the file is still the one replaced, after the question.
  void a_clicked_file_is_replaced_after_the_question() {
    const QString clicked = folder_->filePath("aa.txt");
    QVERIFY(write_file(clicked, "old\r\n"));
    pick_example_job();
    const Outcome outcome = procesar(
        [&](QFileDialog* dialog) {
          QApplication::setActiveWindow(dialog);
          dialog->setDirectory(folder_->path());
          click_listed_file(*dialog, "aa.txt");
          press_enter_in_name_box();
        },
        QMessageBox::Yes);
    QCOMPARE(outcome.messages.size(), 1);
    QVERIFY(outcome.messages.front().contains("aa.txt"));
    QCOMPARE(file_bytes(clicked), kExampleFile);
  }

  // Keys typed as soon as the dialog shows reach its name box before the window system has
  // made the dialog active; the path must stay as typed, not shrink to the bare name of the
  // file it names, which would land in the folder shown.
  void a_path_typed_before_the_save_dialog_is_active_is_saved_as_typed() {
    QVERIFY(QDir(folder_->path()).mkdir("other"));
    const QString file = folder_->filePath("other/old.txt");
    QVERIFY(write_file(file, "old\r\n"));
    pick_example_job();
    const Outcome outcome = procesar(
        [&](QFileDialog* dialog) {
          dialog->setDirectory(folder_->path());
          QApplication::setActiveWindow(nullptr);
          auto* name_box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          QTest::keyClicks(name_box, file);
          QApplication::setActiveWindow(dialog);
          static_cast<QDialog*>(dialog)->accept();
        },
        QMessageBox::Yes);
    QCOMPARE(outcome.messages.size(), 1);  // the question before replacing
    QCOMPARE(file_bytes(file), kExampleFile);
    QVERIFY(!QFile::exists(folder_->filePath("old.txt")));
  }

  void every_marker_is_on_screen_when_the_save_dialog_opens_data() {
    QTest::addColumn<QImage>("picture");
    QTest::newRow("the example") << example_chart();
    std::vector<QPoint> line;
    for (int x = 100; x < 990; ++x) line.push_back({x, 200 + (x / 50) % 3});
    QTest::newRow("a long line") << chart({1000, 400}, line);
  }
  void every_marker_is_on_screen_when_the_save_dialog_opens() {
    QFETCH(QImage, picture);
    show_picture(*form_, picture);
    pick_pass(*form_, {0, 40}, {picture.width() - 10, 340}, {100, 200});
    ScreenAtShow screen(form_->SaveDialog, form_.get());
    QCOMPARE(procesar(cancel).save_dialogs, 1);
    QVERIFY(memo_lines() > 3);
    const QPoint at = form_->Image1->mapTo(form_.get(), QPoint(0, 0));
    const QImage shown = screen.image().copy(QRect(at, picture.size()));
    QCOMPARE(shown, form_->Image1->picture().convertToFormat(shown.format()));
  }

  // Re-entry: whatever the user does while the trace runs its events.

  void a_second_procesar_during_the_trace_is_ignored() {
    pick_example_job();
    QTimer::singleShot(0, form_.get(), [this] { click_at(form_->cmd_proc, {5, 5}); });
    const Outcome outcome = save_as("curva.txt");
    QCOMPARE(outcome.save_dialogs, 1);
    QCOMPARE(file_bytes(folder_->filePath("curva.txt")), kExampleFile);
  }

  void a_file_dropped_during_the_trace_is_ignored() {
    pick_example_job();
    QVERIFY(QImage(50, 40, QImage::Format_RGB32).save(folder_->filePath("other.bmp"), "BMP"));
    std::optional<bool> taken;
    QTimer::singleShot(0, form_.get(), [this, &taken] {
      taken =
          drop_on(form_.get(), {250, 20}, {QUrl::fromLocalFile(folder_->filePath("other.bmp"))});
    });
    save_as("curva.txt");
    QCOMPARE(taken, std::optional<bool>(false));
    QCOMPARE(form_->Image1->picture().size(), example_chart().size());
    QCOMPARE(file_bytes(folder_->filePath("curva.txt")), kExampleFile);
  }

  void the_fields_and_the_eyedropper_apply_from_the_next_point() {
    // A second curve in green lies above the blue one from the second column on.
    const Color green = make_color(0, 200, 0);
    QImage picture = example_chart();
    for (const QPoint at : {QPoint(10, 10), QPoint(110, 192), QPoint(115, 185)}) {
      picture.setPixelColor(at, screen_color(green));
    }
    show_picture(*form_, picture);
    pick_worked_example(*form_);
    // Handled with the first point's events, before its numbers are read.
    QTimer::singleShot(0, form_.get(), [this] {
      form_->X0->setText("100");
      click_at(form_->img_got, {10, 10});
      click_at(form_->Image1, {10, 10});
    });
    save_as("curva.txt");
    QCOMPARE(digitizing_state().curve_color, green);
    QCOMPARE(file_bytes(folder_->filePath("curva.txt")),
             QByteArray("109.315\t2.350\r\n109.758\t2.467\r\n110.202\t2.583\r\n"));
  }

  void the_tolerance_is_read_again_after_every_point() {
    show_picture(*form_, off_colour_chart());
    pick_worked_example(*form_);
    QTimer::singleShot(0, form_.get(), [this] { form_->tol->setText("0"); });
    procesar(cancel);
    QCOMPARE(memo_text(), QByteArray("9.315\t2.350\r\n"));
  }

  // Last, since it ends the event loop of the whole program.
  void closing_the_window_during_the_trace_ends_the_program() {
    pick_example_job();
    const auto save_dialogs =
        DialogWatcher::answer<QFileDialog>(cancel, DialogWatcher::Answer::Every);
    QTimer::singleShot(0, form_.get(), [this] {
      QTimer::singleShot(0, form_.get(), [this] { form_->close(); });
      click_at(form_->cmd_proc, {5, 5});
    });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(save_dialogs->answered(), 0);
    QVERIFY(!form_->isVisible());
    // The first point's marker shows; its events closed the window before its line.
    QVERIFY(marked(*form_, kExamplePoints[0]));
    QCOMPARE(memo_lines(), 0);
    QVERIFY(!form_->trace_running());
    QCOMPARE(digitizing_state().stage, Stage::StartTaken);
  }

 private:
  // What the window shows on the screen at the moment the dialog shows, before its
  // own event loop runs.
  class ScreenAtShow : public QObject {
   public:
    ScreenAtShow(QWidget* dialog, QWidget* window) : dialog_(dialog), window_(window) {
      dialog_->installEventFilter(this);
    }
    const QImage& image() const { return image_; }
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (watched == dialog_ && event->type() == QEvent::Show) {
        image_ = window_->screen()->grabWindow(window_->winId()).toImage();
      }
      return false;
    }

   private:
    QWidget* dialog_;
    QWidget* window_;
    QImage image_;
  };

  struct Outcome {
    int save_dialogs = 0;
    QStringList messages;  // of the error box or the question before replacing
  };

  // "Procesar" by mouse, with every save dialog and message box that it shows answered.
  Outcome procesar(const SaveAnswer& answer, QMessageBox::StandardButton reply = QMessageBox::Ok) {
    const MessageBoxWatcher boxes(reply);
    const auto save_dialogs =
        DialogWatcher::answer<QFileDialog>(answer, DialogWatcher::Answer::Every);
    click_at(form_->cmd_proc, {5, 5});
    return {save_dialogs->answered(), boxes.texts()};
  }

  // "Procesar", saving under the name typed in the test's folder.
  Outcome save_as(const QString& name) {
    return procesar([&](QFileDialog* dialog) { choose_file(dialog, folder_->path(), name); });
  }

  void pick_example_job() {
    show_picture(*form_, example_chart());
    pick_worked_example(*form_);
    QCOMPARE(digitizing_state().stage, Stage::StartTaken);
  }

  // The example's curve in a blue 10 of 255 off the start point's.
  static QImage off_colour_chart() {
    QImage picture = example_chart();
    for (const QPoint at :
         {QPoint(105, 197), QPoint(105, 198), QPoint(105, 199), QPoint(110, 194), QPoint(110, 195),
          QPoint(110, 196), QPoint(115, 180), QPoint(120, 177), QPoint(120, 178)}) {
      picture.setPixelColor(at, QColor(0, 0, 245));
    }
    return picture;
  }

  void set_fields(const QStringList& texts) {
    QLineEdit* const fields[] = {form_->X0, form_->dX, form_->Y0, form_->dY};
    for (int i = 0; i < 4; ++i) fields[i]->setText(texts[i]);
  }

  static QString name_box_text(QFileDialog* dialog) {
    return dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
  }

  // The memo's text with each line break as the CR LF the file receives.
  QByteArray memo_text() const {
    return form_->MemoDots->toPlainText().replace("\n", "\r\n").toLatin1();
  }

  int memo_lines() const { return static_cast<int>(memo_text().count("\r\n")); }

  std::unique_ptr<TForm1> form_;
  std::unique_ptr<QTemporaryDir> folder_;
};

}  // namespace trazel

int main(int argc, char** argv) {
  // The lists are written with the point as the decimal separator.
  qputenv("LC_ALL", "C");
  QApplication application(argc, argv);
  trazel::ProcessTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "process_test.moc"
