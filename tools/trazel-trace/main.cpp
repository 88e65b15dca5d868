// trazel-trace: the digitizing job of the Trazel window, run from the command line.
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "figure/axes/axes_reader.h"
#include "figure/ocr/tesseract_ocr.h"
#include "platform/decimal_separator.h"
#include "platform/error_text.h"
#include "platform/safe_file.h"
#include "tools/trazel-trace/bmp_writer.h"
#include "tools/trazel-trace/command_line.h"
#include "tools/trazel-trace/picture_loader.h"
#include "tools/trazel-trace/png_writer.h"
#include "tools/trazel-trace/result_text.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel {
namespace {

constexpr const char* kProgramName = "trazel-trace";

// A name ending in .png asks for a PNG picture, any other for a bitmap.
std::vector<std::uint8_t> encode_marked(const Bitmap& picture, const std::string& name) {
  std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".png" ? encode_png(picture) : encode_bmp24(picture);
}

// Everything is computed before anything is written, and the outputs are written together,
// so a failure leaves no output.
void run(const ToolOptions& options) {
  Bitmap picture = load_picture(options.picture);
  check_positions(options.job, picture.width, picture.height);
  JobSettings job = options.job;
  std::optional<TesseractOcr> ocr;
  if (options.axes) {
    ocr.emplace();
    job.read_axes = [&](PictureCanvas& canvas, const PlotFrame& frame) {
      return read_axes(canvas, picture.width, picture.height, frame, *options.axes, *ocr);
    };
  }
  const TraceResult result = run_trace_job(picture, job);
  const std::string text = result_text(result, options.format);
  OutputFiles outputs;
  if (options.output) {
    outputs.add(*options.output, text);
  } else {
    outputs.add_stream(STDOUT_FILENO, text);
  }
  if (options.marked) {
    const std::vector<std::uint8_t> marked = encode_marked(picture, *options.marked);
    outputs.add(*options.marked, std::string(marked.begin(), marked.end()));
  }
  outputs.commit();
}

int fail(const std::string& message) {
  std::cerr << kProgramName << ": " << error_box_text(message) << '\n';
  return 1;
}

int main_of_tool(const std::vector<std::string>& args) {
  const char default_separator = current_decimal_separator();
  ToolCommand command;
  try {
    command = parse_command_line(args, default_separator);
  } catch (const UsageError& error) {
    std::cerr << kProgramName << ": " << error.what() << '\n' << usage_hint();
    return 2;
  }
  switch (command.request) {
    case ToolRequest::Help:
      std::cout << help_text(default_separator);
      return 0;
    case ToolRequest::Version:
      std::cout << kProgramName << ' ' << TRAZEL_VERSION << '\n';
      return 0;
    case ToolRequest::Run:
      break;
  }
  try {
    run(command.options);
    return 0;
  } catch (const UsageError& error) {
    std::cerr << kProgramName << ": " << error.what() << '\n' << usage_hint();
    return 2;
  } catch (const Failure& failure) {
    return fail(failure.what());
  } catch (const std::bad_alloc&) {
    return fail(failure_format(FailureCode::OutOfMemory));
  } catch (const std::exception& error) {
    return fail(error.what());
  }
}

}  // namespace
}  // namespace trazel

int main(int argc, char** argv) {
  // The OCR engine's worker threads gain nothing on a few small labels and spin for seconds
  // on a busy machine. Their limit is read as the program loads, so the program runs itself
  // again with it set; a limit the user set stays, and where the program cannot run itself
  // again it goes on with the engine's own threads.
  if (getenv("OMP_THREAD_LIMIT") == nullptr) {
    setenv("OMP_THREAD_LIMIT", "1", 1);
    execv("/proc/self/exe", argv);
  }
  return trazel::main_of_tool(std::vector<std::string>(argv + 1, argv + argc));
}
