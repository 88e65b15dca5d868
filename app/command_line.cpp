/*
 * Turns the typed arguments into a StartCommand in one pass, and holds the help text. Nothing is
 * printed and nothing exits here: a request comes back as a value and a wrong line as a
 * UsageError, which main turns into output and an exit status.
 */
#include "app/command_line.h"

namespace trazel {

StartCommand read_command_line(const std::vector<std::string>& args) {
  StartCommand command;
  bool options_ended = false;
  for (const std::string& arg : args) {
    // A lone "-" and an empty argument are too short to be options, so both are taken as the
    // picture's name.
    const bool option = !options_ended && arg.size() > 1 && arg.front() == '-';
    if (option && arg == "--") {
      options_ended = true;
    } else if (option && (arg == "--help" || arg == "-h")) {
      command.request = StartRequest::Help;
    } else if (option && arg == "--version") {
      command.request = StartRequest::Version;
    } else if (option) {
      throw UsageError("unknown option '" + arg + "'");
    } else if (command.picture) {
      throw UsageError("one PICTURE only, not '" + arg + "' as well");
    } else {
      command.picture = arg;
    }
  }
  return command;
}

std::string start_help_text() {
  return R"(Usage: trazel [PICTURE]
Turns a plotted curve in a chart picture into (x, y) points, in a window.

  PICTURE      open this picture at start, as if it were chosen in "Imagen"
  -h, --help   show this help and exit
  --version    show the version and exit
  --           what follows is a PICTURE, even when it begins with '-'

Exit status: 0 when the window is closed; 2 on a wrong command line.
)";
}

}  // namespace trazel
