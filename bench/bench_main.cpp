// The benchmarks of picture loading and tracing, with the ratios that matter at the end.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/ratio_reporter.h"
#include "bench/window_trace_bench.h"

namespace {

QtMessageHandler default_message_handler = nullptr;

// The offscreen platform warns at every resize of a window that it cannot pass size hints on.
void drop_size_hint_warnings(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
  if (message.contains(QLatin1String("propagateSizeHints"))) return;
  default_message_handler(type, context, message);
}

std::vector<trazel::bench::Comparison> comparisons() {
  std::vector<trazel::bench::Comparison> list;
  for (const std::string file : {"rgb24", "indexed8", "rle8"}) {
    const std::string load = "Load/" + file + "/";
    list.push_back({load + "ours", load + "floor", 2.0});
    list.push_back({load + "ours", load + "qt", 1.0});
    if (file != "rgb24") list.push_back({load + "ours", load + "qt_rgb32", 1.0});
  }
  list.push_back({trazel::bench::window_trace_name(), "Trace/engine_job/continuous", 1.5});
  // The most the events alone may take for the window to keep its 1.5.
  list.push_back({trazel::bench::window_events_name(), "Trace/engine_job/continuous", 0.5});
  list.push_back({"Follow/centre", "Follow/edge", 2.0});
  list.push_back({"Extended/engine_job/software", "Extended/engine_job/x87", 1.5});
  list.push_back({"Process/no_click", "Process/typed", 3.0});
  list.push_back({"Process/no_click_loaded", "Process/no_click", 1.3, true});
  // Eight workers at least six times as fast as one.
  list.push_back({"Batch/jobs_8", "Batch/jobs_1", 1.0 / 6});
  return list;
}

}  // namespace

int main(int argc, char** argv) {
  // The window benchmarks need a display; none is shown unless a platform is named.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  default_message_handler = qInstallMessageHandler(drop_size_hint_warnings);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  trazel::bench::RatioReporter reporter(comparisons());
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
