// trazel-trace's job on the continuous chart, following the stroke's lower edge (the
// window's point) and its centre: the centre may cost at most twice the edge.
#include <benchmark/benchmark.h>

#include "bench/charts.h"
#include "platform/bitmap.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel::bench {
namespace {

Bitmap chart_picture(const Chart& chart) {
  Bitmap picture;
  picture.width = chart.width;
  picture.height = chart.height;
  picture.pixels.resize(static_cast<std::size_t>(chart.width) * chart.height);
  for (int y = 0; y < chart.height; ++y) {
    for (int x = 0; x < chart.width; ++x) {
      const Color colour = chart.color_at(x, y);
      picture.at(x, y) = rgb32(red_of(colour), green_of(colour), blue_of(colour));
    }
  }
  return picture;
}

void run_job(benchmark::State& run, Follow follow) {
  const Chart chart = continuous_chart();
  const Bitmap original = chart_picture(chart);
  JobSettings settings;
  settings.upper = chart.upper();
  settings.lower = chart.lower();
  settings.start = chart.start();
  settings.follow = follow;
  std::size_t points = 0;
  for (auto _ : run) {
    // Every job starts from the chart as drawn, without the last job's markers.
    run.PauseTiming();
    Bitmap picture = original;
    run.ResumeTiming();
    points = run_trace_job(picture, settings).points.size();
  }
  run.counters["points"] = static_cast<double>(points);
}

BENCHMARK_CAPTURE(run_job, edge, Follow::Edge)
    ->Name("Follow/edge")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(run_job, centre, Follow::Centre)
    ->Name("Follow/centre")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace trazel::bench
