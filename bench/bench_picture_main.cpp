// Writes the benchmarks' chart as a 24-bit bitmap of any size: trazel_bench_picture PATH WIDTH
// HEIGHT.
#include <cstdio>
#include <exception>
#include <string>

#include "bench/bmp_files.h"
#include "bench/charts.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PATH WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  try {
    trazel::bench::Chart chart = trazel::bench::continuous_chart();
    chart.width = std::stoi(argv[2]);
    chart.height = std::stoi(argv[3]);
    trazel::bench::write_bmp24(argv[1], chart.width, chart.height,
                               trazel::bench::chart_rows(chart));
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s\n", failure.what());
    return 1;
  }
  return 0;
}
