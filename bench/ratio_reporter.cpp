#include "bench/ratio_reporter.h"

#include <cstdio>

namespace trazel::bench {

RatioReporter::RatioReporter(std::vector<Comparison> comparisons)
    : ConsoleReporter(OO_Tabular), comparisons_(std::move(comparisons)) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs) {
    const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
    const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (run.error_occurred || !(median || single)) continue;
    seconds_[run.run_name.function_name] =
        run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
  ConsoleReporter::ReportRuns(runs);
}

void RatioReporter::Finalize() {
  bool header_printed = false;
  for (const Comparison& comparison : comparisons_) {
    const auto measured = seconds_.find(comparison.measured);
    const auto reference = seconds_.find(comparison.reference);
    if (measured == seconds_.end() || reference == seconds_.end()) continue;
    if (!header_printed) {
      std::printf("\n%-28s %-28s %10s %10s %7s %6s\n", "measured", "against", "ms", "ms", "ratio",
                  "limit");
      header_printed = true;
    }
    const double ratio = measured->second / reference->second;
    std::printf("%-28s %-28s %10.2f %10.2f %7.2f %6.2f %s\n", comparison.measured.c_str(),
                comparison.reference.c_str(), measured->second * 1e3, reference->second * 1e3,
                ratio, comparison.limit, ratio <= comparison.limit ? "ok" : "MISSED");
  }
  std::fflush(stdout);
  ConsoleReporter::Finalize();
}

}  // namespace trazel::bench
