#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace trazel::bench {

// One benchmark's median time against another's, and the most the ratio may be: the ratio of
// the elapsed times, or with `on_processor_time` that of the processor times.
struct Comparison {
  std::string measured;
  std::string reference;
  double limit;
  bool on_processor_time = false;
};

// The console report, followed by each comparison whose two benchmarks ran: their median
// times (a single run's without repetitions), the ratio, whether it keeps its limit, and the
// ratio of processor times, which programs running beside the benchmarks stretch less.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Comparison> comparisons);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  struct Times {
    double real_seconds;
    double cpu_seconds;
  };

  std::vector<Comparison> comparisons_;
  std::map<std::string, Times> times_;
};

}  // namespace trazel::bench
