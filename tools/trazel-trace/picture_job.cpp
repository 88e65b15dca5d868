#include "tools/trazel-trace/picture_job.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/failure.h"
#include "figure/plot_area/straighten.h"
#include "figure/plot_area/turn_finder.h"
#include "platform/bitmap_canvas.h"
#include "tools/trazel-trace/bmp_writer.h"
#include "tools/trazel-trace/hidden_trace.h"
#include "tools/trazel-trace/picture_loader.h"
#include "tools/trazel-trace/png_writer.h"
#include "tools/trazel-trace/series_text.h"

namespace trazel {
namespace {

// The legend is read with the OCR engine; a build without one names every series by its colour.
LegendReader legend_reader(std::optional<TesseractOcr>& ocr) {
  try {
    if (!ocr) ocr.emplace();
  } catch (const Failure& failure) {
    if (failure.code() != FailureCode::OcrNotBuiltIn) throw;
    return
        [](PictureCanvas&, int, int, const PlotFrame&, Color) { return std::optional<Legend>(); };
  }
  return [&ocr](PictureCanvas& canvas, int width, int height, const PlotFrame& frame,
                Color background) {
    return read_legend(canvas, width, height, frame, background, *ocr);
  };
}

// Positions given by hand are places on the picture as it is, so with any of them the picture
// is read as it lies.
bool has_given_positions(const JobSettings& job) {
  return !job.find_frame || job.start || job.eyedropper || job.x_ticks || job.y_ticks || job.points;
}

// A printed figure scanned or photographed lies turned by a degree or so, and the frame's
// lines are found only on rows and columns: such a picture is straightened first. The points'
// pixel positions and the marked picture are then the straightened picture's.
void straighten_scan(Bitmap& picture) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  const std::optional<Turn> turn = find_turn(canvas, picture.width, picture.height);
  if (!turn) return;
  MemoryCanvas straight = straighten(canvas, picture.width, picture.height, *turn);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Color colour = straight.pixel(x, y);
      picture.at(x, y) = rgb32(red_of(colour), green_of(colour), blue_of(colour));
    }
  }
}

}  // namespace

MarkedKind marked_kind_of(const std::string& name) {
  std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".png" ? MarkedKind::Png : MarkedKind::Bmp;
}

PictureOutputs trace_picture(const ToolOptions& options, const std::string& picture_name,
                             OutputFormat format, MarkedKind marked,
                             std::optional<TesseractOcr>& ocr) {
  Bitmap picture = load_picture(picture_name);
  check_positions(options.job, picture.width, picture.height);
  if (!has_given_positions(options.job)) straighten_scan(picture);
  JobSettings job = options.job;
  if (options.axes) {
    if (!ocr) ocr.emplace();
    job.read_axes = [&](PictureCanvas& canvas, const PlotFrame& frame) {
      return read_axes(canvas, picture.width, picture.height, frame, *options.axes, *ocr);
    };
  }
  PictureOutputs outputs;
  if (options.all_series) {
    outputs.text = series_text(run_series_job(picture, job, options.points, legend_reader(ocr)),
                               format, job.separator);
  } else {
    // The engine is loaded for the legend only when a stretch may be hidden.
    const LegendReader read_legend = [&ocr](PictureCanvas& canvas, int width, int height,
                                            const PlotFrame& frame, Color background) {
      return legend_reader(ocr)(canvas, width, height, frame, background);
    };
    job.fill_hidden = [&](TraceResult& result, Bitmap& unmarked, const JobFrame& frame) {
      fill_hidden_stretches(result, unmarked, job, frame, read_legend);
    };
    outputs.text = result_text(run_trace_job(picture, job), format);
  }
  if (marked != MarkedKind::None) {
    const std::vector<std::uint8_t> bytes =
        marked == MarkedKind::Png ? encode_png(picture) : encode_bmp24(picture);
    outputs.marked = std::string(bytes.begin(), bytes.end());
  }
  return outputs;
}

}  // namespace trazel
