#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace trazel {

// A command line that the window program does not take; its message says why.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class StartRequest { Window, Help, Version };

struct StartCommand {
  StartRequest request = StartRequest::Window;
  // The picture to open at start, as typed.
  std::optional<std::string> picture;
};

// Reads the arguments after the program name: at most one picture, "--help" or
// "-h", "--version"; "--" ends the options, so that a name may begin with "-".
// Throws UsageError.
StartCommand read_command_line(const std::vector<std::string>& args);

// The --help text.
std::string start_help_text();

}  // namespace trazel
