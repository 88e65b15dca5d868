// The 20000 x 1000 chart traced through the main window ("Procesar" up to its save dialog,
// which is then answered) against the same trace, mapping and list done by the engine alone
// on the same picture, so that the ratio is the cost of repainting and running events after
// every point. Run on another platform than the offscreen one (QT_QPA_PLATFORM=xcb on an X
// server), the window's benchmark carries the platform's name.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "bench/bmp_files.h"
#include "bench/charts.h"
#include "bench/scratch_folder.h"
#include "bench/window_trace_bench.h"
#include "engine/job.h"
#include "engine/point_list.h"
#include "platform/bitmap_canvas.h"
#include "platform/bmp_reader.h"
#include "platform/decimal_separator.h"
#include "platform/point_list_file.h"
#include "ui/main_window/t_form1.h"

namespace trazel::bench {
namespace {

const std::string& chart_file() {
  static const std::string path = [] {
    const Chart chart = continuous_chart();
    std::string file = bench_folder().path("chart.bmp");
    write_bmp24(file, chart.width, chart.height, chart_rows(chart));
    return file;
  }();
  return path;
}

using Clock = std::chrono::steady_clock;

double seconds_between(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

// The processor time of this thread, which other programs running meanwhile do not stretch.
double thread_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Confirms the file name in the save dialog as soon as the dialog shows, as a user would,
// and notes when it showed: the moment the trace ended.
class SaveDialogAnswer : public QObject {
 public:
  SaveDialogAnswer(QFileDialog* dialog, QString path) : dialog_(dialog), path_(std::move(path)) {
    dialog_->installEventFilter(this);
  }

  struct Shown {
    Clock::time_point at;
    double cpu_seconds;
  };
  std::optional<Shown> take_shown() { return std::exchange(shown_, {}); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Show) {
      shown_ = Shown{Clock::now(), thread_cpu_seconds()};
      QMetaObject::invokeMethod(
          dialog_,
          [this] {
            dialog_->selectFile(path_);
            static_cast<QDialog*>(dialog_)->accept();
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QFileDialog* dialog_;
  QString path_;
  std::optional<Shown> shown_;
};

BitmapCanvas canvas_over(Bitmap& picture) {
  return BitmapCanvas(picture.pixels.data(), picture.width, picture.height, picture.width);
}

// What "Procesar" does for each point, without the window: the number fields keep the
// texts they start with, and the tolerance field its 5 %.
PointList trace_points(PictureCanvas& canvas, const DigitizingState& state) {
  JobSteps steps;
  steps.separator = current_decimal_separator();
  PointList list;
  run_job(canvas, state, JobFields{NumberTexts{}, "5"}, steps, list);
  return list;
}

std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The time of saving, the same file in both, is kept apart from the time measured.
void report_times(benchmark::State& run, double cpu_seconds, double save_seconds) {
  run.counters["cpu_ms"] =
      benchmark::Counter(cpu_seconds * 1e3, benchmark::Counter::kAvgIterations);
  run.counters["save_ms"] =
      benchmark::Counter(save_seconds * 1e3, benchmark::Counter::kAvgIterations);
}

// The chart loaded into the window as "Imagen" does, then "Referencias" and the three picks,
// with the events they leave run.
void load_and_pick(TForm1& form, const Chart& chart) {
  form.load_picture_file(QString::fromStdString(chart_file()));
  form.cmd_rectClick();
  for (const PixelPoint click : {chart.upper(), chart.lower(), chart.start()}) {
    form.Image1MouseDown(click.x, click.y);
  }
  QApplication::processEvents();
}

// Loads the chart and makes the picks untimed, then times "Procesar" up to its save dialog.
void trace_in_window(benchmark::State& run) {
  const Chart chart = continuous_chart();
  const std::string points_file = bench_folder().path("window-points.txt");
  TForm1 form;
  form.show();
  SaveDialogAnswer answer(form.SaveDialog, QString::fromStdString(points_file));
  Bitmap picture = read_bmp_file(chart_file());
  BitmapCanvas canvas = canvas_over(picture);
  const PointList expected = trace_points(canvas, pick_chart(chart, canvas));
  double cpu_seconds = 0;
  double save_seconds = 0;
  for (auto _ : run) {
    std::filesystem::remove(points_file);
    load_and_pick(form, chart);

    const Clock::time_point start = Clock::now();
    const double cpu_start = thread_cpu_seconds();
    form.cmd_procClick();
    const Clock::time_point end = Clock::now();
    const std::optional<SaveDialogAnswer::Shown> traced = answer.take_shown();
    if (!traced) {
      run.SkipWithError("\"Procesar\" showed no save dialog");
      break;
    }
    run.SetIterationTime(seconds_between(start, traced->at));
    cpu_seconds += traced->cpu_seconds - cpu_start;
    save_seconds += seconds_between(traced->at, end);
    if (file_text(points_file) != expected.text()) {
      run.SkipWithError("the window's point list differs from the engine's");
      break;
    }
  }
  run.counters["points"] = static_cast<double>(expected.lines().size());
  report_times(run, cpu_seconds, save_seconds);
}

// What the window's trace cannot do without while it runs the events after every point: one
// pass of the event loop per point of the chart, with the chart loaded and picked as for the
// trace, and nothing else. Every pass asks the system for input (a poll call) even when none
// is waiting.
void events_in_window(benchmark::State& run) {
  const Chart chart = continuous_chart();
  TForm1 form;
  form.show();
  load_and_pick(form, chart);
  // The trace finds a point in every column it probes on this chart.
  const int passes = chart.columns_traced();
  double cpu_seconds = 0;
  for (auto _ : run) {
    const Clock::time_point start = Clock::now();
    const double cpu_start = thread_cpu_seconds();
    for (int pass = 0; pass < passes; ++pass) QCoreApplication::processEvents();
    cpu_seconds += thread_cpu_seconds() - cpu_start;
    run.SetIterationTime(seconds_between(start, Clock::now()));
  }
  run.counters["passes"] = passes;
  run.counters["cpu_ms"] =
      benchmark::Counter(cpu_seconds * 1e3, benchmark::Counter::kAvgIterations);
}

// The same job without the window; the picture is read and picked untimed, as in the window.
void trace_engine_job(benchmark::State& run) {
  const Chart chart = continuous_chart();
  const Bitmap chart_picture = read_bmp_file(chart_file());
  const std::string points_file = bench_folder().path("engine-points.txt");
  std::size_t lines = 0;
  double cpu_seconds = 0;
  double save_seconds = 0;
  for (auto _ : run) {
    Bitmap picture = chart_picture;
    BitmapCanvas canvas = canvas_over(picture);
    const DigitizingState state = pick_chart(chart, canvas);

    const Clock::time_point start = Clock::now();
    const double cpu_start = thread_cpu_seconds();
    const PointList list = trace_points(canvas, state);
    const Clock::time_point traced = Clock::now();
    cpu_seconds += thread_cpu_seconds() - cpu_start;
    save_point_list(list, points_file);
    run.SetIterationTime(seconds_between(start, traced));
    save_seconds += seconds_between(traced, Clock::now());
    lines = list.lines().size();
  }
  run.counters["points"] = static_cast<double>(lines);
  report_times(run, cpu_seconds, save_seconds);
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark(window_trace_name().c_str(), trace_in_window)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark(window_events_name().c_str(), events_in_window)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("Trace/engine_job/continuous", trace_engine_job)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  return true;
}();

}  // namespace

namespace {

// "Trace/<group>/continuous" on the offscreen platform, "Trace/<group>_<platform>/continuous"
// on another.
std::string on_platform(const std::string& group) {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") return "Trace/" + group + "/continuous";
  return "Trace/" + group + "_" + platform.toStdString() + "/continuous";
}

}  // namespace

std::string window_trace_name() { return on_platform("window"); }

std::string window_events_name() { return on_platform("window_events"); }

}  // namespace trazel::bench
