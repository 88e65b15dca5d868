#include "tools/trazel-trace/picture_job.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "tools/trazel-trace/bmp_writer.h"
#include "tools/trazel-trace/picture_loader.h"
#include "tools/trazel-trace/png_writer.h"

namespace trazel {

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
  JobSettings job = options.job;
  if (options.axes) {
    if (!ocr) ocr.emplace();
    job.read_axes = [&](PictureCanvas& canvas, const PlotFrame& frame) {
      return read_axes(canvas, picture.width, picture.height, frame, *options.axes, *ocr);
    };
  }
  PictureOutputs outputs;
  outputs.text = result_text(run_trace_job(picture, job), format);
  if (marked != MarkedKind::None) {
    const std::vector<std::uint8_t> bytes =
        marked == MarkedKind::Png ? encode_png(picture) : encode_bmp24(picture);
    outputs.marked = std::string(bytes.begin(), bytes.end());
  }
  return outputs;
}

}  // namespace trazel
