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
#include "platform/decimal_separator.h"
#include "platform/error_text.h"
#include "platform/safe_file.h"
#include "tools/trazel-trace/batch_run.h"
#include "tools/trazel-trace/command_line.h"
#include "tools/trazel-trace/picture_job.h"

namespace trazel {
namespace {

constexpr const char* kProgramName = "trazel-trace";

// Everything is computed before anything is written, and the outputs are written together,
// so a failure leaves no output.
void run(const ToolOptions& options) {
  const std::string& picture = options.pictures.front();
  const MarkedKind marked = options.marked ? marked_kind_of(*options.marked) : MarkedKind::None;
  std::optional<TesseractOcr> ocr;
  PictureOutputs produced = trace_picture(options, picture, options.format, marked, ocr);
  OutputFiles outputs;
  if (options.output) {
    outputs.add(*options.output, std::move(produced.text));
  } else {
    outputs.add_stream(STDOUT_FILENO, std::move(produced.text));
  }
  if (produced.marked) outputs.add(*options.marked, std::move(*produced.marked));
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
    if (command.options.batch()) return run_batch(command.options, kProgramName);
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
