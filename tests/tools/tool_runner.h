#pragma once

#include <string>
#include <vector>

namespace trazel {

struct ToolRun {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Where the tool's standard output goes: captured in ToolRun::out, or a pipe that nobody reads.
enum class StandardOutput { Captured, ClosedPipe };

// Runs trazel-trace with the arguments and waits for it to end; its standard input reads the
// file `standard_input`.
ToolRun run_tool(const std::vector<std::string>& args,
                 StandardOutput standard_output = StandardOutput::Captured,
                 const std::string& standard_input = "/dev/null");

}  // namespace trazel
