// trazel-trace --axes auto on a 1000 x 700 chart drawn by matplotlib: loading the OCR engine,
// which a run does once, and reading both axes with it loaded, which may cost at most 1 s.
#include <benchmark/benchmark.h>

#include <optional>

#include "figure/axes/axes_reader.h"
#include "figure/ocr/tesseract_ocr.h"
#include "figure/plot_area/frame_finder.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/picture_loader.h"

namespace trazel::bench {
namespace {

const char* const kChart = TRAZEL_AXES_CHARTS "/matplotlib_wave_1000x700.png";

void load_engine(benchmark::State& run) {
  for (auto _ : run) {
    TesseractOcr ocr;
    benchmark::DoNotOptimize(&ocr);
  }
}

// Both axes of the chart, the frame found first as --frame auto does.
void read_chart_axes(benchmark::State& run) {
  Bitmap picture = load_picture(kChart);
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  const std::optional<PlotFrame> frame = find_plot_frame(canvas, picture.width, picture.height);
  if (!frame) {
    run.SkipWithError("no frame found");
    return;
  }
  TesseractOcr ocr;
  std::size_t ticks = 0;
  for (auto _ : run) {
    const AxesReading axes =
        read_axes(canvas, picture.width, picture.height, *frame, AxesRequest{}, ocr);
    ticks = axes.horizontal->ticks.size() + axes.vertical->ticks.size();
  }
  run.counters["ticks"] = static_cast<double>(ticks);
}

BENCHMARK(load_engine)->Name("Axes/load_ocr_engine")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(read_chart_axes)
    ->Name("Axes/read_1000x700")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace trazel::bench
