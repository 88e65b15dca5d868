#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace trazel::bench {

// One benchmark's median time against another's, and the most the ratio may be.
struct Comparison {
  std::string measured;
  std::string reference;
  double limit;
};

// The console report, followed by each comparison whose two benchmarks ran: their
// median times (a single run's time without repetitions), the ratio and whether it
// keeps its limit.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  explicit RatioReporter(std::vector<Comparison> comparisons);

  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  std::vector<Comparison> comparisons_;
  std::map<std::string, double> seconds_;
};

}  // namespace trazel::bench
