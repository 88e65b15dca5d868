// The engine's trace over an in-memory canvas: time per column probed and per point found.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/charts.h"
#include "engine/memory_canvas.h"
#include "engine/tracer.h"

namespace trazel::bench {
namespace {

// Paints and picks the chart once, then times repeated traces over the same canvas.
void trace_on_memory_canvas(benchmark::State& run, const Chart& chart) {
  MemoryCanvas canvas(chart.width, chart.height);
  paint_chart(chart, canvas);
  const DigitizingState state = pick_chart(chart, canvas);
  std::vector<PixelPoint> points;
  // Reserved for one point per column, so that growing the vector stays out of the timed loop.
  points.reserve(static_cast<std::size_t>(chart.columns_traced()));
  for (auto _ : run) {
    points.clear();
    trace_curve(canvas, state, [&](PixelPoint point) { points.push_back(point); });
    // Every trace starts from the chart as drawn, without the last trace's markers.
    if (!points.empty()) {
      run.PauseTiming();
      erase_markers(chart, canvas, points);
      run.ResumeTiming();
    }
  }
  // Together these flags give seconds per unit: 1000 iterations over 500 columns in 2 s come to 2
  // / 500000, or 4 microseconds per column.
  const auto kTimePerUnit =
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert;
  run.counters["columns"] = static_cast<double>(chart.columns_traced());
  // The vector is cleared at the start of an iteration, not at its end, so it still holds the last
  // trace's points here.
  run.counters["points"] = static_cast<double>(points.size());
  run.counters["per_column"] =
      benchmark::Counter(static_cast<double>(chart.columns_traced()), kTimePerUnit);
  // A trace without points has no time per point; the inverted rate would divide by zero.
  if (!points.empty()) {
    run.counters["per_point"] =
        benchmark::Counter(static_cast<double>(points.size()), kTimePerUnit);
  }
}

// Initialising this constant registers the benchmarks, so no explicit call is needed.
const bool kRegistered = [] {
  for (const Chart& chart :
       {continuous_chart(), gapped_chart(), blank_chart(), empty_band_chart()}) {
    benchmark::RegisterBenchmark(("Trace/engine/" + chart.name).c_str(), trace_on_memory_canvas,
                                 chart)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
  }
  return true;
}();

}  // namespace
}  // namespace trazel::bench
