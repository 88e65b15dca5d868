// The 20000 x 1000 chart traced through the main window ("Procesar" with its save dialog
// answered) against the same job done by the engine alone on the same picture, so that the
// ratio is the cost of repainting and running events after every point.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/bmp_files.h"
#include "bench/charts.h"
#include "bench/scratch_folder.h"
#include "engine/mapping.h"
#include "engine/point_list.h"
#include "engine/tracer.h"
#include "platform/bitmap_canvas.h"
#include "platform/bmp_reader.h"
#include "platform/decimal_separator.h"
#include "ui/main_window/t_form1.h"

namespace trazel::bench {
namespace {

const std::string& chart_file() {
  static const std::string path = [] {
    const Chart chart = continuous_chart();
    std::string file = bench_folder().file("chart.bmp");
    write_bmp24(file, chart.width, chart.height, chart_rows(chart));
    return file;
  }();
  return path;
}

// Confirms the file name in the save dialog as soon as the dialog shows, as a user would.
class SaveDialogAnswer : public QObject {
 public:
  SaveDialogAnswer(QFileDialog* dialog, QString path) : dialog_(dialog), path_(std::move(path)) {
    dialog_->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Show) {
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
};

BitmapCanvas canvas_over(Bitmap& picture) {
  return BitmapCanvas(picture.pixels.data(), picture.width, picture.height, picture.width);
}

// What "Procesar" does for each point, without the window: the number fields keep the
// texts they start with.
PointList trace_points(PictureCanvas& canvas, const DigitizingState& state) {
  const NumberTexts texts;
  const char separator = current_decimal_separator();
  PointList list;
  trace_curve(canvas, state, [&](PixelPoint point) {
    const MappedPoint values = map_point(point, state, texts, separator);
    list.append(point_line(values.x, values.y, separator));
  });
  return list;
}

std::string file_text(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

double seconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Loads the chart and makes the picks, then times "Procesar" alone.
void trace_in_window(benchmark::State& run) {
  const Chart chart = continuous_chart();
  const std::string points_file = bench_folder().file("window-points.txt");
  TForm1 form;
  form.show();
  SaveDialogAnswer answer(form.SaveDialog, QString::fromStdString(points_file));
  Bitmap picture = read_bmp_file(chart_file());
  BitmapCanvas canvas = canvas_over(picture);
  const PointList expected = trace_points(canvas, pick_chart(chart, canvas));
  for (auto _ : run) {
    std::filesystem::remove(points_file);
    form.load_picture_file(QString::fromStdString(chart_file()));
    form.cmd_rectClick();
    for (const PixelPoint click : {chart.upper(), chart.lower(), chart.start()}) {
      form.Image1MouseDown(click.x, click.y);
    }
    QApplication::processEvents();

    const auto start = std::chrono::steady_clock::now();
    form.cmd_procClick();
    run.SetIterationTime(seconds_since(start));

    if (file_text(points_file) != expected.text()) {
      run.SkipWithError("the window's point list differs from the engine's");
      break;
    }
  }
  run.counters["points"] = static_cast<double>(expected.lines().size());
}

// The same job without the window; the picture is read and picked beforehand, as in the window.
void trace_engine_job(benchmark::State& run) {
  const Chart chart = continuous_chart();
  const Bitmap chart_picture = read_bmp_file(chart_file());
  const std::string points_file = bench_folder().file("engine-points.txt");
  std::size_t lines = 0;
  for (auto _ : run) {
    Bitmap picture = chart_picture;
    BitmapCanvas canvas = canvas_over(picture);
    const DigitizingState state = pick_chart(chart, canvas);

    const auto start = std::chrono::steady_clock::now();
    const PointList list = trace_points(canvas, state);
    save_point_list(list, points_file);
    run.SetIterationTime(seconds_since(start));
    lines = list.lines().size();
  }
  run.counters["points"] = static_cast<double>(lines);
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("Trace/window/continuous", trace_in_window)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  benchmark::RegisterBenchmark("Trace/engine_job/continuous", trace_engine_job)
      ->Unit(benchmark::kMillisecond)
      ->UseManualTime();
  return true;
}();

}  // namespace
}  // namespace trazel::bench
