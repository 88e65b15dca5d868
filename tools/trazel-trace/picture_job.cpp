#include "tools/trazel-trace/picture_job.h"

#include <cctype>
#include <cstdint>
#include <utility>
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
#include "tools/trazel-trace/turned_marks.h"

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
// lines are found only on rows and columns: such a picture is straightened first, and tells
// how, so that every position is given back in the picture's own place.
std::optional<Straightening> straighten_scan(Bitmap& picture) {
  BitmapCanvas canvas(picture.pixels.data(), picture.width, picture.height, picture.width);
  const std::optional<Turn> turn = find_turn(canvas, picture.width, picture.height);
  if (!turn) return std::nullopt;
  MemoryCanvas straight = straighten(canvas, picture.width, picture.height, *turn);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const Color colour = straight.pixel(x, y);
      picture.at(x, y) = rgb32(red_of(colour), green_of(colour), blue_of(colour));
    }
  }
  return Straightening(picture.width, picture.height, *turn);
}

std::string encoded(const Bitmap& picture, MarkedKind kind) {
  const std::vector<std::uint8_t> bytes =
      kind == MarkedKind::Png ? encode_png(picture) : encode_bmp24(picture);
  return std::string(bytes.begin(), bytes.end());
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
  // The picture as given, and the straightened one before the job's marks, when it is turned.
  std::optional<Bitmap> given;
  std::optional<Bitmap> before_marks;
  std::optional<Straightening> straightened;
  if (!has_given_positions(options.job)) {
    Bitmap turned = picture;
    straightened = straighten_scan(picture);
    if (straightened) given = std::move(turned);
    if (straightened && marked != MarkedKind::None) before_marks = picture;
  }
  JobSettings job = options.job;
  if (options.axes) {
    if (!ocr) ocr.emplace();
    job.read_axes = [&](PictureCanvas& canvas, const PlotFrame& frame) {
      return read_axes(canvas, picture.width, picture.height, frame, *options.axes, *ocr);
    };
  }
  PictureOutputs outputs;
  PlotFrame plot_frame;
  if (options.all_series) {
    const SeriesResult result = run_series_job(picture, job, options.points, legend_reader(ocr));
    plot_frame = result.frame.frame;
    outputs.text = series_text(result, format, job.separator, straightened);
  } else {
    // The engine is loaded for the legend only when a stretch may be hidden.
    const LegendReader read_legend = [&ocr](PictureCanvas& canvas, int width, int height,
                                            const PlotFrame& frame, Color background) {
      return legend_reader(ocr)(canvas, width, height, frame, background);
    };
    job.fill_hidden = [&](TraceResult& result, Bitmap& unmarked, const JobFrame& frame) {
      fill_hidden_stretches(result, unmarked, job, frame, read_legend);
    };
    const TraceResult result = run_trace_job(picture, job);
    plot_frame = result.frame;
    outputs.text = result_text(result, format, straightened);
  }
  if (marked == MarkedKind::None) return outputs;
  if (straightened) {
    carry_marks(*given, picture, *before_marks, plot_frame, *straightened);
    outputs.marked = encoded(*given, marked);
  } else {
    outputs.marked = encoded(picture, marked);
  }
  return outputs;
}

}  // namespace trazel
