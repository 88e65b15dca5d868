/*
 * Gathers benchmark times while the console report is printed and ends with a table of ratios
 * between pairs of them. ReportRuns stores elapsed and processor seconds in times_ under the
 * benchmark's function name, and Finalize looks up both sides of each comparison there, so the
 * table covers what was reported before it.
 */
#include "bench/ratio_reporter.h"

#include <cstdio>

namespace trazel::bench {
namespace {

// A benchmark that times itself reports its processor time in the counter cpu_ms; the
// library's own processor time then includes the untimed work.
double cpu_seconds_of(const benchmark::BenchmarkReporter::Run& run) {
  if (const auto counter = run.counters.find("cpu_ms"); counter != run.counters.end()) {
    return counter->second.value / 1e3;
  }
  // The adjusted time is per iteration in the run's own unit; the multiplier is units per second,
  // so 250 ms / 1000 gives 0.25 s.
  return run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

RatioReporter::RatioReporter(std::vector<Comparison> comparisons)
    : ConsoleReporter(OO_Tabular), comparisons_(std::move(comparisons)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    // With repetitions only the median aggregate is kept; the separate repetitions, mean and
    // deviation are passed over.
    if (run.error_occurred || !(median || single)) continue;
    // The function name carries no suffix such as "/manual_time", so comparisons must be written
    // without it. A later run of the same name replaces the earlier one.
    times_[run.run_name.function_name] = {
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit),
        cpu_seconds_of(run)};
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  bool header_printed = false;
  for (const Comparison& comparison : comparisons_) {
    const auto measured = times_.find(comparison.measured);
    const auto reference = times_.find(comparison.reference);
    if (measured == times_.end() || reference == times_.end()) continue;
    if (!header_printed) {
      std::printf("\n%-35s %-28s %10s %10s %7s %6s %8s %9s\n", "measured", "against", "ms", "ms",
                  "ratio", "limit", "", "cpu ratio");
      header_printed = true;
    }
    const double ratio = measured->second.real_seconds / reference->second.real_seconds;
    const double cpu_ratio = measured->second.cpu_seconds / reference->second.cpu_seconds;
    // Reaching the limit exactly still passes: 30 ms against 20 ms gives 1.50, which keeps a limit
    // of 1.5.
    const double limited = comparison.on_processor_time ? cpu_ratio : ratio;
    std::printf(
        "%-35s %-28s %10.2f %10.2f %7.2f %6.2f %8s %9.2f\n", comparison.measured.c_str(),
        comparison.reference.c_str(), measured->second.real_seconds * 1e3,
        reference->second.real_seconds * 1e3, ratio, comparison.limit,
        limited <= comparison.limit ? (comparison.on_processor_time ? "cpu ok" : "ok") : "MISSED",
        cpu_ratio);
  }
  std::fflush(stdout);
  ConsoleReporter::Finalize();
}

}  // namespace trazel::bench
