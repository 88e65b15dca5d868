// trazel-trace: the digitizing job of the Trazel window, run from the command line.
#include <cctype>
#include <cstdio>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "engine/point_list.h"
#include "platform/decimal_separator.h"
#include "platform/error_text.h"
#include "tools/trazel-trace/bmp_writer.h"
#include "tools/trazel-trace/command_line.h"
#include "tools/trazel-trace/pending_file.h"
#include "tools/trazel-trace/picture_loader.h"
#include "tools/trazel-trace/png_writer.h"
#include "tools/trazel-trace/result_text.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel {
namespace {

constexpr const char* kProgramName = "trazel-trace";

void write_to_standard_output(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    throw Failure("Stream write error");
  }
}

// A name ending in .png asks for a PNG picture, any other for a bitmap.
std::vector<std::uint8_t> encode_marked(const Bitmap& picture, const std::string& name) {
  std::string ending = name.size() >= 4 ? name.substr(name.size() - 4) : "";
  for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ending == ".png" ? encode_png(picture) : encode_bmp24(picture);
}

// Everything is computed before anything is written, so a failure leaves no output.
void run(const ToolOptions& options) {
  Bitmap picture = load_picture(options.picture);
  const TraceResult result = run_trace_job(picture, options.job);
  std::optional<PendingFile> marked;
  if (options.marked) marked.emplace(*options.marked, encode_marked(picture, *options.marked));
  if (options.output && options.format == OutputFormat::Tsv) {
    save_point_list(result.list, *options.output);
  } else if (options.output) {
    const std::string text = result_text(result, options.format);
    PendingFile(*options.output,
                std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))
        .commit();
  } else {
    write_to_standard_output(result_text(result, options.format));
  }
  if (marked) marked->commit();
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
  } catch (const Failure& failure) {
    return fail(failure.what());
  } catch (const std::bad_alloc&) {
    return fail("Out of memory");
  }
}

}  // namespace
}  // namespace trazel

int main(int argc, char** argv) {
  return trazel::main_of_tool(std::vector<std::string>(argv + 1, argv + argc));
}
