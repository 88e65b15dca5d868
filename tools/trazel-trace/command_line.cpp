#include "tools/trazel-trace/command_line.h"

#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <string_view>

namespace trazel {
namespace {

constexpr std::string_view kUsageLine = "Usage: trazel-trace [OPTIONS] PICTURE\n";

constexpr std::string_view kSeparatorSlot = "{separator}";

constexpr std::string_view kHelp = R"(Usage: trazel-trace [OPTIONS] PICTURE
Digitizes one curve of a chart picture (BMP, PNG or JPEG) into a list of points,
exactly as the Trazel window does after "Referencias", three clicks and "Procesar".

Clicks, in picture pixels from the top-left corner (X to the right, Y downwards):
  --upper X,Y       the upper reference: the plot frame's top-left corner (required)
  --lower X,Y       the lower reference: the plot frame's bottom-right corner (required)
  --start X,Y       a pixel of the curve, whose colour the trace follows (required)
  --eyedropper X,Y  then take the colour to follow from this pixel instead

Values of the frame, read like the window's fields:
  --x0 TEXT         the horizontal value at the upper reference's column (default 0)
  --dx TEXT         its growth up to the lower reference's column (default 11)
  --y0 TEXT         the vertical value on the lower reference's row (default 0)
  --dy TEXT         its growth up to the upper reference's row (default 5)
  --tolerance TEXT  how far each of red, green and blue of a pixel may lie from the
                    curve's colour, in percent: 0 to 100, 0 is exact (default 5)
  --separator C     the decimal separator of these texts and of the list
                    (default '{separator}', the locale's)

Output:
  -o, --output FILE write the point list to FILE, replacing it safely
                    (default: standard output)
  --marked FILE     also write the picture with its markers, as a 24-bit BMP
  -h, --help        show this help and exit
      --version     show the version and exit

Each line of the list holds the horizontal value, a tab and the vertical value,
and ends with CR LF. Exit status: 0 on success; 1 when the job fails, with the
message on standard error and no file written; 2 on a wrong command line.
)";

// One decimal integer, with at most one sign, filling the whole text.
std::optional<int> read_integer(std::string_view text) {
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

PixelPoint read_click(const std::string& option, const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma != std::string::npos) {
    const std::optional<int> x = read_integer(std::string_view(text).substr(0, comma));
    const std::optional<int> y = read_integer(std::string_view(text).substr(comma + 1));
    if (x && y) return {*x, *y};
  }
  throw UsageError(option + " needs X,Y: two integers, not '" + text + "'");
}

// A character of the numbers themselves cannot also separate their decimals.
char read_separator(const std::string& text) {
  if (text.size() == 1) {
    const char c = text[0];
    const bool part_of_number =
        (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e' || c == ' ';
    if (!part_of_number && static_cast<unsigned char>(c) > ' ') return c;
  }
  throw UsageError(
      "--separator needs one character other than a digit, a sign, E or a space, not '" + text +
      "'");
}

// "--name=value" gives the name and the value; any other argument stands as it is.
std::pair<std::string, std::optional<std::string>> split_attached_value(const std::string& arg) {
  const std::size_t equals = arg.find('=');
  if (!arg.starts_with("--") || equals == std::string::npos) return {arg, std::nullopt};
  return {arg.substr(0, equals), arg.substr(equals + 1)};
}

}  // namespace

ToolCommand parse_command_line(const std::vector<std::string>& args, char default_separator) {
  ToolCommand command;
  ToolOptions& options = command.options;
  JobSettings& job = options.job;
  job.separator = default_separator;
  std::optional<PixelPoint> upper;
  std::optional<PixelPoint> lower;
  std::optional<PixelPoint> start;
  std::vector<std::string> pictures;

  using Setter = std::function<void(const std::string& option, const std::string& value)>;
  const Setter set_output = [&](const std::string&, const std::string& value) {
    options.output = value;
  };
  const std::map<std::string, Setter, std::less<>> valued_options = {
      {"--upper",
       [&](const auto& option, const auto& value) { upper = read_click(option, value); }},
      {"--lower",
       [&](const auto& option, const auto& value) { lower = read_click(option, value); }},
      {"--start",
       [&](const auto& option, const auto& value) { start = read_click(option, value); }},
      {"--eyedropper",
       [&](const auto& option, const auto& value) { job.eyedropper = read_click(option, value); }},
      {"--x0", [&](const auto&, const auto& value) { job.texts.x0 = value; }},
      {"--dx", [&](const auto&, const auto& value) { job.texts.dx = value; }},
      {"--y0", [&](const auto&, const auto& value) { job.texts.y0 = value; }},
      {"--dy", [&](const auto&, const auto& value) { job.texts.dy = value; }},
      {"--tolerance", [&](const auto&, const auto& value) { job.tolerance = value; }},
      {"--separator",
       [&](const auto&, const auto& value) { job.separator = read_separator(value); }},
      {"--marked", [&](const auto&, const auto& value) { options.marked = value; }},
      {"-o", set_output},
      {"--output", set_output},
  };
  const std::map<std::string, ToolRequest, std::less<>> requests = {
      {"-h", ToolRequest::Help},
      {"--help", ToolRequest::Help},
      {"--version", ToolRequest::Version}};

  for (std::size_t next = 0; next < args.size();) {
    const std::string& arg = args[next++];
    if (arg == "--") {
      pictures.insert(pictures.end(), args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
      break;
    }
    // Any other argument, "-" included, names the picture.
    if (arg.size() < 2 || arg[0] != '-') {
      pictures.push_back(arg);
      continue;
    }
    const auto [name, attached] = split_attached_value(arg);
    if (const auto request = requests.find(name); request != requests.end()) {
      if (attached) throw UsageError(name + " takes no value");
      command.request = request->second;
      return command;
    }
    const auto option = valued_options.find(name);
    if (option == valued_options.end()) throw UsageError("unknown option '" + arg + "'");
    if (attached) {
      option->second(name, *attached);
    } else if (next < args.size()) {
      option->second(name, args[next++]);
    } else {
      throw UsageError(name + " needs a value");
    }
  }

  if (!upper) throw UsageError("--upper is required");
  if (!lower) throw UsageError("--lower is required");
  if (!start) throw UsageError("--start is required");
  if (pictures.empty()) throw UsageError("no PICTURE given");
  if (pictures.size() > 1) throw UsageError("one PICTURE only, not '" + pictures[1] + "' as well");
  options.picture = pictures.front();
  job.upper = *upper;
  job.lower = *lower;
  job.start = *start;
  return command;
}

std::string usage_hint() {
  return std::string(kUsageLine) + "Try 'trazel-trace --help' for more information.\n";
}

std::string help_text(char default_separator) {
  std::string text(kHelp);
  text.replace(text.find(kSeparatorSlot), kSeparatorSlot.size(), 1, default_separator);
  return text;
}

}  // namespace trazel
