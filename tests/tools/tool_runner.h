#pragma once

#include <string>
#include <vector>

namespace trazel {

struct ToolRun {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs trazel-trace with the arguments and waits for it to end.
ToolRun run_tool(const std::vector<std::string>& args);

}  // namespace trazel
