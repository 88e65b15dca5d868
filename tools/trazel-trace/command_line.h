#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "figure/axes/axes_reader.h"
#include "tools/trazel-trace/result_text.h"
#include "tools/trazel-trace/series_job.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel {

// A command line that names no job the tool can run; its message says what is wrong.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ToolOptions {
  std::vector<std::string> pictures;      // as named on the command line
  std::optional<std::string> list_file;   // --from FILE, or "-" for standard input
  std::optional<std::string> output_dir;  // --output-dir DIR
  std::optional<int> jobs;                // --jobs N; absent: the processors available
  JobSettings job;
  std::optional<std::string> output;  // standard output when absent
  // The marked picture's file; with --output-dir its kind, "png" or "bmp", for each picture.
  std::optional<std::string> marked;
  OutputFormat format = OutputFormat::Tsv;
  std::optional<AxesRequest> axes;  // --axes auto
  bool all_series = false;          // --series all
  PointsKind points = PointsKind::Auto;

  // Several pictures, a list of them, or an output folder: each picture is a job of its own.
  bool batch() const { return pictures.size() != 1 || list_file || output_dir; }
};

enum class ToolRequest { Run, Help, Version };

struct ToolCommand {
  ToolRequest request = ToolRequest::Run;
  ToolOptions options;
};

// Reads the arguments after the program name. A help or version request wins over
// the options after it. Throws UsageError.
ToolCommand parse_command_line(const std::vector<std::string>& args, char default_separator);

// The pixel positions given against the picture's size, once it is read: a reference or start
// outside the picture, or an upper reference right of or below the lower one, would trace
// nothing or give values scaled wrong. Throws UsageError naming the option and the picture's
// size.
void check_positions(const JobSettings& job, int width, int height);

// The full --help text, naming the default separator.
std::string help_text(char default_separator);

// The two lines that follow a usage error.
std::string usage_hint();

}  // namespace trazel
