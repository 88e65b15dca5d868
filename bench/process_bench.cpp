// trazel-trace as a user starts it, timed as a whole process: the job with nothing typed but the
// colour against the same job with the frame and the values typed, on a quiet machine and under
// a load of twice as many busy processes as processors; and a batch of 200 figures on one worker
// against eight; and every series of a six-series figure against one colour of it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/scratch_folder.h"

extern char** environ;

namespace trazel::bench {
namespace {

const std::string kChart = TRAZEL_AXES_CHARTS "/matplotlib_wave_1000x700.png";
const std::vector<std::string> kNoClick = {"--frame",  "auto",   "--axes",   "auto",
                                           "--colour", "c0392b", "--follow", "centre"};

struct ProcessTimes {
  double elapsed = 0;  // seconds
  double cpu = 0;      // the process's user and system time, seconds
  int status = -1;
};

double seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
}

// Runs the tool with the arguments, its output to `output` and its messages dropped.
ProcessTimes run_tool(const std::vector<std::string>& args,
                      const std::string& output = "/dev/null") {
  std::vector<std::string> strings = {TRAZEL_TRACE_TOOL};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : strings) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  ProcessTimes times;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return times;
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  rusage usage{};
  while (wait4(pid, &status, 0, &usage) < 0) {
  }
  times.elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  times.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  times.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return times;
}

QByteArray file_bytes(const std::string& path) {
  QByteArray bytes;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return bytes;
  char buffer[65536];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
    bytes.append(buffer, static_cast<qsizetype>(n));
  }
  std::fclose(file);
  return bytes;
}

// The frame and the four values the no-click job reads, typed as a user would.
std::vector<std::string> typed_job() {
  const std::string json = bench_folder().path("no_click.json");
  std::vector<std::string> args = kNoClick;
  args.insert(args.end(), {"--format", "json", kChart});
  if (run_tool(args, json).status != 0) return {};
  const QJsonObject result = QJsonDocument::fromJson(file_bytes(json)).object();
  const QJsonObject references = result["references"].toObject();
  const auto click = [&](const char* name) {
    const QJsonArray point = references[name].toArray();
    return std::to_string(point[0].toInt()) + "," + std::to_string(point[1].toInt());
  };
  const QJsonObject axes = result["axes"].toObject();
  const auto ends = [&](const char* axis) {
    const QJsonArray values = axes[axis].toObject()["references"].toArray();
    const double first = values[0].toDouble();
    return std::pair{QByteArray::number(first, 'g', 17).toStdString(),
                     QByteArray::number(values[1].toDouble() - first, 'g', 17).toStdString()};
  };
  const auto [x0, dx] = ends("horizontal");
  const auto [y0, dy] = ends("vertical");
  return {"--upper",  click("upper"),
          "--lower",  click("lower"),
          "--colour", "c0392b",
          "--follow", "centre",
          "--x0",     x0,
          "--dx",     dx,
          "--y0",     y0,
          "--dy",     dy,
          kChart};
}

// Twice as many processes as processors, each spinning until killed, or for two minutes at
// most should this program end without killing them.
class BusyMachine {
 public:
  BusyMachine() {
    const unsigned count = 2 * std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < count; ++i) {
      const pid_t pid = fork();
      if (pid == 0) {
        alarm(120);
        for (unsigned long spin = 0;; ++spin) benchmark::DoNotOptimize(spin);
      }
      if (pid > 0) children_.push_back(pid);
    }
  }
  ~BusyMachine() {
    for (const pid_t pid : children_) kill(pid, SIGKILL);
    for (const pid_t pid : children_) waitpid(pid, nullptr, 0);
  }
  BusyMachine(const BusyMachine&) = delete;
  BusyMachine& operator=(const BusyMachine&) = delete;

 private:
  std::vector<pid_t> children_;
};

void time_runs(benchmark::State& run, const std::vector<std::string>& args) {
  if (args.empty()) {
    run.SkipWithError("the no-click job failed on the chart");
    return;
  }
  double cpu = 0;
  for (auto _ : run) {
    const ProcessTimes times = run_tool(args);
    if (times.status != 0) {
      run.SkipWithError("trazel-trace failed");
      return;
    }
    run.SetIterationTime(times.elapsed);
    cpu += times.cpu;
  }
  run.counters["cpu_ms"] = benchmark::Counter(cpu * 1e3, benchmark::Counter::kAvgIterations);
}

void typed(benchmark::State& run) { time_runs(run, typed_job()); }

std::vector<std::string> no_click_job() {
  std::vector<std::string> args = kNoClick;
  args.push_back(kChart);
  return args;
}

void no_click(benchmark::State& run) { time_runs(run, no_click_job()); }

void no_click_loaded(benchmark::State& run) {
  const BusyMachine load;
  time_runs(run, no_click_job());
}

// 200 of the axes corpus's readable charts, repeated, in one run of `workers`.
void batch(benchmark::State& run, const std::string& workers) {
  std::vector<std::string> charts;
  const QJsonObject corpus =
      QJsonDocument::fromJson(file_bytes(TRAZEL_AXES_CHARTS "/axes.json")).object();
  for (const QJsonValue chart : corpus["charts"].toArray()) {
    charts.push_back(TRAZEL_AXES_CHARTS "/" + chart.toObject()["file"].toString().toStdString());
  }
  if (charts.empty()) {
    run.SkipWithError("no chart in axes.json");
    return;
  }
  const std::string list = bench_folder().path("batch_list.txt");
  FILE* file = std::fopen(list.c_str(), "wb");
  for (int i = 0; i < 200; ++i) std::fprintf(file, "%s\n", charts[i % charts.size()].c_str());
  std::fclose(file);
  std::vector<std::string> args = kNoClick;
  args.insert(args.end(), {"--jobs", workers, "--from", list});
  time_runs(run, args);
}

// The six series of a figure with a legend, named from it, against the one of the first colour.
const std::string kSixSeries = TRAZEL_BENCH_FIGURES "/six_series_1000x700.png";

void all_series(benchmark::State& run) {
  time_runs(run, {"--frame", "auto", "--axes", "auto", "--series", "all", "--format", "json",
                  kSixSeries});
}

void one_of_six(benchmark::State& run) {
  time_runs(run, {"--frame", "auto", "--axes", "auto", "--colour", "1f77b4", "--follow", "centre",
                  kSixSeries});
}

BENCHMARK(typed)->Name("Process/typed")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(no_click)->Name("Process/no_click")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(no_click_loaded)
    ->Name("Process/no_click_loaded")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(one_of_six)->Name("Series/one_colour")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(all_series)->Name("Series/all")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(batch, one, std::string("1"))
    ->Name("Batch/jobs_1")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK_CAPTURE(batch, eight, std::string("8"))
    ->Name("Batch/jobs_8")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

}  // namespace
}  // namespace trazel::bench
