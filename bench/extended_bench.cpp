// The engine's numbers in the processor's extended format and in the software one: reading
// the number fields, the mapping, and the whole job of the engine (trace, mapping, point
// lines) on the continuous chart.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/charts.h"
#include "engine/mapping.h"
#include "engine/memory_canvas.h"
#include "engine/number_reader.h"
#include "engine/point_list.h"
#include "engine/tracer.h"

namespace trazel::bench {
namespace {

constexpr double kTolerancePercent = 5;

// The input shared by the mapping and job benchmarks: the chart painted, picked and traced once.
// The canvas takes its size from the chart, so the chart must stay declared before it.
struct ChartOnCanvas {
  Chart chart = continuous_chart();
  MemoryCanvas canvas{chart.width, chart.height};
  DigitizingState state;
  std::vector<PixelPoint> points;

  ChartOnCanvas() {
    paint_chart(chart, canvas);
    state = pick_chart(chart, canvas);
    trace_curve(
        canvas, state, [&](PixelPoint point) { points.push_back(point); }, kTolerancePercent);
    // The trace leaves markers on the canvas; without this, a later trace would read them as part
    // of the picture.
    erase_markers(chart, canvas, points);
  }
};

// Built at the first call, so a run limited to other benchmarks does not pay for it. The same
// canvas serves all callers, so whoever draws on it must restore it.
ChartOnCanvas& chart_on_canvas() {
  static ChartOnCanvas chart;
  return chart;
}

// The library multiplies the counter by the iterations and divides by the time, and the inversion
// turns that into seconds per item: 5 texts in 1000 iterations taking 10 ms give 10 ms / 5000 = 2
// us.
const auto kPerItem = benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;

// The four starting texts and a long one, as the mapping reads them for every point.
template <class Real>
void read_numbers(benchmark::State& run) {
  const std::vector<std::string> texts = {"0", "11", "0", "5", " -1234.5678e-3"};
  for (auto _ : run) {
    for (const std::string& text : texts) benchmark::DoNotOptimize(read_number_as<Real>(text, '.'));
  }
  run.counters["per_text"] = benchmark::Counter(static_cast<double>(texts.size()), kPerItem);
}

template <class Real>
void map_points(benchmark::State& run) {
  const ChartOnCanvas& chart = chart_on_canvas();
  const NumberTexts texts;
  for (auto _ : run) {
    for (const PixelPoint point : chart.points) {
      benchmark::DoNotOptimize(map_point_as<Real>(point, chart.state, texts, '.'));
    }
  }
  run.counters["per_point"] =
      benchmark::Counter(static_cast<double>(chart.points.size()), kPerItem);
}

// The number text does not depend on the form: shown for the share it takes of the job.
void write_point_lines(benchmark::State& run) {
  const ChartOnCanvas& chart = chart_on_canvas();
  std::vector<MappedPoint> values;
  // The mapping is done before the timed loop, so only the making of the text is measured.
  for (const PixelPoint point : chart.points) {
    values.push_back(map_point(point, chart.state, NumberTexts{}, '.'));
  }
  for (auto _ : run) {
    for (const MappedPoint& v : values) benchmark::DoNotOptimize(point_line(v.x, v.y, '.'));
  }
  run.counters["per_point"] = benchmark::Counter(static_cast<double>(values.size()), kPerItem);
}

// Does the whole job in one pass: each point is mapped and added to the list inside the trace's
// callback, as soon as it is found.
template <class Real>
void engine_job(benchmark::State& run) {
  ChartOnCanvas& chart = chart_on_canvas();
  const NumberTexts texts;
  std::vector<PixelPoint> found;
  for (auto _ : run) {
    PointList list;
    // Emptied for each iteration, so that the repair below covers this trace's points and the
    // counter shows one trace, not the sum.
    found.clear();
    trace_curve(
        chart.canvas, chart.state,
        [&](PixelPoint point) {
          found.push_back(point);
          const MappedPoint values = map_point_as<Real>(point, chart.state, texts, '.');
          list.append(point_line(values.x, values.y, '.'));
        },
        kTolerancePercent);
    benchmark::DoNotOptimize(list);
    // The repair is needed for the next iteration to trace the same pixels, but it is no part of
    // the job, so the clock stands still meanwhile.
    run.PauseTiming();
    erase_markers(chart.chart, chart.canvas, found);
    run.ResumeTiming();
  }
  run.counters["points"] = static_cast<double>(found.size());
}

// The form ends each name, and the list of ratios in bench_main.cpp looks up the engine_job names
// by their exact text, so a change here must be made there too.
template <class Real>
void register_form(const std::string& form) {
  benchmark::RegisterBenchmark(("Extended/read_number/" + form).c_str(), read_numbers<Real>)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("Extended/map_point/" + form).c_str(), map_points<Real>)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark(("Extended/engine_job/" + form).c_str(), engine_job<Real>)
      ->Unit(benchmark::kMillisecond);
}

// Its initializer runs before main, so the benchmarks are registered by the time main runs them.
// The value itself carries nothing.
const bool kRegistered = [] {
#ifdef TRAZEL_HAS_X87
  register_form<X87Extended>("x87");
#endif
  register_form<SoftExtended>("software");
  benchmark::RegisterBenchmark("Extended/point_line", write_point_lines)
      ->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
}  // namespace trazel::bench
