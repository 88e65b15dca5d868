/*
 * Turns the argument list into the settings of a run, or stops with a UsageError that says which
 * option is wrong. Parsing goes in two stages: a loop stores each value as it comes, checking only
 * its own form, and the rules between options are checked after the loop, so the options may come
 * in any order. Small readers turn one text into one value, and the check functions compare
 * options with each other. Pixel positions need the picture's size, so they are checked by a
 * separate call once that is known. The help and usage texts are kept here too.
 */
#include "tools/trazel-trace/command_line.h"

#include <charconv>
#include <cstddef>
#include <functional>
#include <map>
#include <string_view>

#include "engine/failure.h"
#include "engine/number_reader.h"
#include "tools/trazel-trace/calibration_options.h"
#include "tools/trazel-trace/colour_text.h"

namespace trazel {
namespace {

constexpr std::string_view kUsageLine =
    "Usage: trazel-trace [OPTIONS] PICTURE\n"
    "   or: trazel-trace [OPTIONS] PICTURE... | - | --from FILE\n";

// Stands in the help text where the default separator is to be shown. help_text looks it up
// without testing the result, so it must occur in kHelp: a failed search would make the
// replacement throw std::out_of_range.
constexpr std::string_view kSeparatorSlot = "{separator}";

// A raw string, printed with its line breaks and spaces as they stand; a closing parenthesis
// followed directly by a double quote would end it early. The defaults it quotes are plain text,
// not taken from the settings, so a changed default has to be changed here as well.
constexpr std::string_view kHelp = R"(Usage: trazel-trace [OPTIONS] PICTURE
   or: trazel-trace [OPTIONS] PICTURE... | - | --from FILE
Digitizes one curve of a chart picture (BMP, PNG or JPEG) into a list of points,
exactly as the Trazel window does after "Referencias", three clicks and "Procesar".

Clicks, in picture pixels from the top-left corner (X to the right, Y downwards):
  --upper X,Y       the upper reference: the plot frame's top-left corner (required
                    unless --frame auto is given)
  --lower X,Y       the lower reference: the plot frame's bottom-right corner (required
                    unless --frame auto is given)
  --start X,Y       a pixel of the curve, whose colour the trace follows (required
                    unless --colour is given)
  --eyedropper X,Y  then take the colour to follow from this pixel instead

Without clicks:
  --frame auto      find the plot frame, the box around the plot or its two axis
                    lines, and take its corners as the references
  --colour RRGGBB   the curve's colour, as six hex digits with or without '#';
                    without --start the trace starts at the curve's first pixel
                    of this colour in the frame's leftmost columns

Every series at once:
  --series all      find every series in the frame by its colour (not the
                    background's, the gridlines', the axes' or the text's), name
                    each from the legend's text beside its swatch (or by its
                    colour as #RRGGBB), leave the legend out of the traces and
                    follow each stroke's centre, past the gaps where a line stops,
                    to the frame's right edge; instead of --colour and --start.
                    Two series of one colour are one, with a note in the json
  --points KIND     with --series all: markers, one point at the centre of each
                    symbol of a series drawn as repeated symbols of one size;
                    line, a point a column along its stroke; auto (the default),
                    markers where a series is drawn as such, else its line

Without values:
  --axes auto       read the values off the tick labels along the frame's lower and
                    left edges: each axis's line from pixel to value is fitted through
                    the ticks whose labels read as numbers (at least three agreeing),
                    labels off the line being dropped as misreadings; an axis is taken
                    as logarithmic when its labels grow by a constant factor. A value
                    given below still wins for its axis. With --frame auto and
                    --colour, a chart from a paper is digitized with no number typed

Values of the frame, read like the window's fields:
  --x0 TEXT         the horizontal value at the upper reference's column (default 0)
  --dx TEXT         its growth up to the lower reference's column (default 11)
  --y0 TEXT         the vertical value on the lower reference's row (default 0)
  --dy TEXT         its growth up to the upper reference's row (default 5)
  --log-x           the horizontal axis is logarithmic: X0 and X0 + dX, both above 0,
                    are the values at the two references' columns
  --log-y           the vertical axis is logarithmic: Y0 and Y0 + dY, both above 0,
                    are the values on the two references' rows
  --tolerance TEXT  how far each of red, green and blue of a pixel may lie from the
                    curve's colour, in percent: 0 to 100, 0 is exact (default 5)
  --separator C     the decimal separator of these texts and of the list
                    (default '{separator}', the locale's)

Values of two ticks or of points, instead of the frame's (TEXT read like the fields):
  --x-tick PIXEL=TEXT  twice: a column and the horizontal value there, such as
                    --x-tick 103=0 --x-tick 553=10; PIXEL may be fractional; the
                    frame's X0 and dX are those of the line through the two
  --y-tick PIXEL=TEXT  twice: a row and the vertical value there
  --point X,Y=TEXT,TEXT  three times or more: a pixel and its two values, for a
                    picture whose axes are turned or skewed; each point's values
                    come from the map through these points (least squares for
                    more than three), which may not lie on one line; with the
                    separator ',' the two numbers are parted by ';'
                    Ticks cannot be given with --point, or with --x0, --dx
                    (--y0, --dy) or --axes auto; with --log-x (--log-y) their
                    values must be above 0

The point of each column:
  --follow edge     the lowest pixel of the curve's colour, as the window takes it
                    (the default)
  --follow centre   the centre of the stroke there, to a tenth of a pixel; pixels
                    blending the curve's colour into the plot's background count
                    as the curve's, and the tolerance is how far off such a blend
                    a pixel may lie

Output:
  -o, --output FILE write the point list to FILE, replacing it safely
                    (default: standard output)
  --format FORMAT   tsv: the window's list (the default); csv: a header line x,y
                    and the values with a point as the separator; json: the
                    references, the frame, the start, the colour, each
                    point's pixel and values, and with --axes auto every tick
                    read (pixel, label text, value, kept) and each axis's line.
                    With --series all, csv has a header line series,x,y and the
                    series' name in double quotes on each line; json the frame,
                    the axes, the legend's box and each series' name, colour,
                    kind (line or markers) and points; tsv only one series
  --marked FILE     also write the picture with its markers (and, in blue, the
                    ticks the axes' lines were fitted through; with --series all
                    each series' markers in its colour and the legend's box in
                    blue): a PNG when FILE ends in .png, a 24-bit BMP otherwise

Many pictures in one run, each a job of its own with the options above:
  PICTURE...        several pictures; '-' reads their names from standard input,
                    one a line
  --from FILE       read the pictures' names from FILE, one a line
  --jobs N          run N pictures at a time (default: the processors available)
  --output-dir DIR  write each picture's list as DIR/NAME.tsv (.csv, .json with
                    --format), NAME being the picture's name without its
                    ending, each replaced safely; with --marked png or bmp, its
                    marked picture as DIR/NAME.marked.png or .bmp
                    Without --output-dir, one JSON object a line on standard
                    output, in the pictures' order: {"picture": NAME, "result":
                    the json format's object} or {"picture": NAME, "error":
                    MESSAGE}. A picture that fails does not stop the others; each
                    failure is a line on standard error, and the exit status is 1.
                    On a terminal, a progress line on standard error.

  -h, --help        show this help and exit
      --version     show the version and exit

Each line of the list holds the horizontal value, a tab and the vertical value,
and ends with CR LF. Exit status: 0 on success; 1 when the job fails, with the
message on standard error and no file written; 2 on a wrong command line.
)";

// One decimal integer, with at most one sign, filling the whole text.
std::optional<int> read_integer(std::string_view text) {
  // std::from_chars takes a leading minus but no plus, so one plus is removed by hand. After that
  // another sign is refused, as "+-5" would otherwise read as -5.
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || (plus && text.front() == '-')) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The error code covers a text without digits and a number too large for an int; the end pointer
  // covers anything left over, so "12.5", where reading stops at the point, is refused and not cut
  // to 12.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

Color read_colour(const std::string& option, const std::string& text) {
  if (const std::optional<Color> colour = read_colour_text(text)) return *colour;
  throw UsageError(option + " needs RRGGBB or #RRGGBB: six hex digits, not '" + text + "'");
}

PixelPoint read_click(const std::string& option, const std::string& text) {
  // Splitting at the first comma is enough: "10,20,5" leaves "20,5" for the second number, which
  // read_integer refuses because it does not fill the text. Negative numbers pass here, since the
  // picture's size is not known yet.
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
  // The size counts bytes, so a character that UTF-8 writes in several bytes is refused.
  if (text.size() == 1) {
    const char c = text[0];
    const bool part_of_number =
        (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e' || c == ' ';
    // The cast matters where char is signed: a byte above 127 would be negative there and would be
    // refused along with the control characters and the space.
    if (!part_of_number && static_cast<unsigned char>(c) > ' ') return c;
  }
  throw UsageError(
      "--separator needs one character other than a digit, a sign, E or a space, not '" + text +
      "'");
}

OutputFormat read_format(const std::string& option, const std::string& text) {
  // Names match exactly, so "CSV" in capitals is refused.
  const std::map<std::string, OutputFormat, std::less<>> formats = {
      {"tsv", OutputFormat::Tsv}, {"csv", OutputFormat::Csv}, {"json", OutputFormat::Json}};
  if (const auto format = formats.find(text); format != formats.end()) return format->second;
  throw UsageError(option + " needs tsv, csv or json, not '" + text + "'");
}

PointsKind read_points(const std::string& option, const std::string& text) {
  const std::map<std::string, PointsKind, std::less<>> kinds = {
      {"auto", PointsKind::Auto}, {"markers", PointsKind::Markers}, {"line", PointsKind::Line}};
  if (const auto kind = kinds.find(text); kind != kinds.end()) return kind->second;
  throw UsageError(option + " needs auto, markers or line, not '" + text + "'");
}

// Every series is found by its colour and followed by its stroke's centre, so nothing that
// picks one curve or another way of following goes with it.
void check_all_series(const ToolOptions& options, bool follow_given, bool points_given) {
  if (!options.all_series) {
    // Refused rather than ignored, so that a forgotten --series all does not pass unnoticed.
    if (points_given) throw UsageError("--points needs --series all");
    return;
  }
  const JobSettings& job = options.job;
  // Names the first conflicting option in this fixed order, whatever their order on the command
  // line; a null pointer means that none was given.
  const char* picking = job.colour       ? "--colour"
                        : job.start      ? "--start"
                        : job.eyedropper ? "--eyedropper"
                                         : nullptr;
  if (picking) {
    throw UsageError(std::string("--series all and ") + picking +
                     " both choose the curves; give one of them");
  }
  // Only a typed --follow can conflict. The flag keeps the setting's default from being taken for
  // a choice, while a typed --follow centre agrees with --series all and passes.
  if (follow_given && job.follow != Follow::Centre) {
    throw UsageError("--series all follows each stroke's centre; leave out --follow edge");
  }
}

Follow read_follow(const std::string& option, const std::string& text) {
  if (text == "edge") return Follow::Edge;
  if (text == "centre") return Follow::Centre;
  throw UsageError(option + " needs centre or edge, not '" + text + "'");
}

// A logarithmic axis needs both ends above 0. A text that does not read is left for the
// job to report, as the window would.
void check_log_axis(const std::string& option, const std::string& offset_name,
                    const std::string& offset, const std::string& span, char separator) {
  // The numbers are read with the job's separator, so this may run only once the whole command
  // line has been seen. The UsageError is thrown after the try block, apart from the failures that
  // are passed over here.
  try {
    const Extended first = read_number(offset, separator);
    // The second text is a span, not the other end's value. An offset of 1 with a span of 999 ends
    // at 1000 and passes; 10 with -10 ends at 0 and is refused; 100 with -99 ends at 1 and passes,
    // so a falling axis is allowed.
    const Extended second = first + read_number(span, separator);
    const Extended zero = Extended::from_integer(0);
    if (first > zero && second > zero) return;
  } catch (const Failure&) {
    return;
  }
  throw UsageError(option + " needs values above 0 at both ends of the axis: " + offset_name +
                   " is '" + offset + "' and its span '" + span + "'");
}

int read_jobs(const std::string& option, const std::string& text) {
  const std::optional<int> jobs = read_integer(text);
  // read_integer accepts a plus sign, so "+4" has to be turned away separately; "0" and "-2" fail
  // the lower bound.
  if (jobs && *jobs >= 1 && !text.starts_with('+')) return *jobs;
  throw UsageError(option + " needs a whole number from 1, not '" + text + "'");
}

// Several pictures write to a folder or as JSON lines, never one file over the others.
void check_batch_outputs(const ToolOptions& options) {
  // One picture without a list or an output folder may use --output and --marked freely, the
  // latter as a file name.
  if (!options.batch()) return;
  if (options.output) {
    throw UsageError("--output writes the list of one PICTURE; give --output-dir for several");
  }
  if (!options.marked) return;
  // Without a folder, the lists of several pictures go to standard output, where a marked picture
  // has no place.
  if (!options.output_dir) {
    throw UsageError("--marked for several pictures needs --output-dir");
  }
  // In this mode the value is a kind of picture, not a file name, so anything else, such as
  // "out.png", is refused.
  if (*options.marked != "png" && *options.marked != "bmp") {
    throw UsageError("--marked with --output-dir needs png or bmp, not '" + *options.marked + "'");
  }
}

// "--name=value" gives the name and the value; any other argument stands as it is.
std::pair<std::string, std::optional<std::string>> split_attached_value(const std::string& arg) {
  // Only the first '=' parts name from value, so "--x-tick=103=0" gives "--x-tick" and "103=0".
  // "--x0=" gives an empty value, which is not the same as no value. Arguments with a single dash
  // are not split, so "-o=list.tsv" stays whole and ends as an unknown option.
  const std::size_t equals = arg.find('=');
  if (!arg.starts_with("--") || equals == std::string::npos) return {arg, std::nullopt};
  return {arg.substr(0, equals), arg.substr(equals + 1)};
}

}  // namespace

// When a single-valued option is repeated, the last value stands; ticks and points add up instead,
// and a second list of pictures is an error.
ToolCommand parse_command_line(const std::vector<std::string>& args, char default_separator) {
  ToolCommand command;
  ToolOptions& options = command.options;
  JobSettings& job = options.job;
  // Set before the loop so that --separator can replace it. The frame's values and the tolerance
  // are stored as text meanwhile, because the separator they are written with may come after them.
  job.separator = default_separator;
  // Kept as optionals during parsing, so that a reference left out can be told from one given as
  // 0,0; they go into the job at the end.
  std::optional<PixelPoint> upper;
  std::optional<PixelPoint> lower;
  std::vector<std::string> pictures;
  // Gathers which frame values were typed, even when --axes has not been seen, and is joined with
  // the request after the loop. This makes "--x0 1 --axes auto" and "--axes auto --x0 1" mean the
  // same.
  AxesRequest axes;
  CalibrationTexts calibration;
  bool follow_given = false;
  bool points_given = false;

  using Setter = std::function<void(const std::string& option, const std::string& value)>;
  const Setter set_output = [&](const std::string&, const std::string& value) {
    options.output = value;
  };
  std::optional<std::string> list_file;
  // The setters hold references to this call's local variables, so the table must not outlive the
  // call. Each receives the option's name as typed, for its messages, and then the value.
  const std::map<std::string, Setter, std::less<>> valued_options = {
      {"--from",
       [&](const auto&, const auto& value) {
         if (list_file) throw UsageError("the list of pictures is given twice, by '-' and --from");
         list_file = value;
       }},
      {"--output-dir", [&](const auto&, const auto& value) { options.output_dir = value; }},
      {"--jobs",
       [&](const auto& option, const auto& value) { options.jobs = read_jobs(option, value); }},
      {"--upper",
       [&](const auto& option, const auto& value) { upper = read_click(option, value); }},
      {"--lower",
       [&](const auto& option, const auto& value) { lower = read_click(option, value); }},
      {"--start",
       [&](const auto& option, const auto& value) { job.start = read_click(option, value); }},
      {"--eyedropper",
       [&](const auto& option, const auto& value) { job.eyedropper = read_click(option, value); }},
      {"--colour",
       [&](const auto& option, const auto& value) { job.colour = read_colour(option, value); }},
      {"--x0",
       [&](const auto&, const auto& value) {
         // The flag is set even if the text equals the default, because with --axes auto a typed
         // value wins over one read from the labels and the text alone could not tell the two
         // apart.
         job.texts.x0 = value;
         axes.x0_given = true;
       }},
      {"--dx",
       [&](const auto&, const auto& value) {
         job.texts.dx = value;
         axes.dx_given = true;
       }},
      {"--y0",
       [&](const auto&, const auto& value) {
         job.texts.y0 = value;
         axes.y0_given = true;
       }},
      {"--dy",
       [&](const auto&, const auto& value) {
         job.texts.dy = value;
         axes.dy_given = true;
       }},
      {"--x-tick", [&](const auto&, const auto& value) { calibration.x_ticks.push_back(value); }},
      {"--y-tick", [&](const auto&, const auto& value) { calibration.y_ticks.push_back(value); }},
      {"--point", [&](const auto&, const auto& value) { calibration.points.push_back(value); }},
      {"--tolerance", [&](const auto&, const auto& value) { job.tolerance = value; }},
      {"--separator",
       [&](const auto&, const auto& value) { job.separator = read_separator(value); }},
      {"--marked", [&](const auto&, const auto& value) { options.marked = value; }},
      {"--follow",
       [&](const auto& option, const auto& value) {
         job.follow = read_follow(option, value);
         follow_given = true;
       }},
      {"--series",
       [&](const auto& option, const auto& value) {
         if (value != "all") throw UsageError(option + " needs all, not '" + value + "'");
         options.all_series = true;
       }},
      {"--points",
       [&](const auto& option, const auto& value) {
         options.points = read_points(option, value);
         points_given = true;
       }},
      {"--frame",
       [&](const auto& option, const auto& value) {
         if (value != "auto") throw UsageError(option + " needs auto, not '" + value + "'");
         job.find_frame = true;
       }},
      {"--axes",
       [&](const auto& option, const auto& value) {
         if (value != "auto") throw UsageError(option + " needs auto, not '" + value + "'");
         // Only marks that reading the axes was asked for; the contents are filled in after the
         // loop, when every other option is known.
         options.axes = AxesRequest{};
       }},
      {"--format",
       [&](const auto& option, const auto& value) { options.format = read_format(option, value); }},
      {"-o", set_output},
      {"--output", set_output},
  };
  // The pointers lead into the job inside `command`, which stays in place for as long as they are
  // used.
  const std::map<std::string, bool*, std::less<>> flags = {{"--log-x", &job.scales.log_x},
                                                           {"--log-y", &job.scales.log_y}};
  const std::map<std::string, ToolRequest, std::less<>> requests = {
      {"-h", ToolRequest::Help},
      {"--help", ToolRequest::Help},
      {"--version", ToolRequest::Version}};

  // The index moves on as soon as an argument is taken, so inside the loop it already points at
  // the one that an option may use as its value.
  for (std::size_t next = 0; next < args.size();) {
    const std::string& arg = args[next++];
    if (arg == "--") {
      // Everything after "--" is a picture's name, even if it starts with a dash; a "-" there no
      // longer means standard input.
      pictures.insert(pictures.end(), args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
      break;
    }
    // Has to come before the test for pictures, which would take this one-character argument as a
    // name. The setter of --from makes the same check, so giving both is refused in either order.
    if (arg == "-") {
      if (list_file) throw UsageError("the list of pictures is given twice, by '-' and --from");
      list_file = arg;
      continue;
    }
    // Any other argument names a picture.
    if (arg.size() < 2 || arg[0] != '-') {
      // An empty argument also ends here, as the length is tested before the first character is
      // looked at.
      pictures.push_back(arg);
      continue;
    }
    const auto [name, attached] = split_attached_value(arg);
    if (const auto request = requests.find(name); request != requests.end()) {
      if (attached) throw UsageError(name + " takes no value");
      command.request = request->second;
      // Leaves at once, so the checks for required options are skipped and --help works alone.
      // Arguments before it have already been read, and an error in one of them is still reported
      // first.
      return command;
    }
    if (const auto flag = flags.find(name); flag != flags.end()) {
      if (attached) throw UsageError(name + " takes no value");
      *flag->second = true;
      continue;
    }
    const auto option = valued_options.find(name);
    if (option == valued_options.end()) throw UsageError("unknown option '" + arg + "'");
    if (attached) {
      // An attached value is used even when empty, and the following argument is then left alone.
      option->second(name, *attached);
    } else if (next < args.size()) {
      // The next argument is taken whatever it looks like. This lets "--x0 -5" give a negative
      // number, but it also means that "--marked --help" names a file "--help" and shows no help.
      option->second(name, args[next++]);
    } else {
      throw UsageError(name + " needs a value");
    }
  }

  // Refused because the given corner and the found frame would compete; if both corners were
  // typed, the message names --upper.
  if (job.find_frame && (upper || lower)) {
    throw UsageError(std::string(upper ? "--upper" : "--lower") +
                     " and --frame auto both give the frame; give one of them");
  }
  if (!upper && !job.find_frame) throw UsageError("--upper is required");
  if (!lower && !job.find_frame) throw UsageError("--lower is required");
  check_all_series(options, follow_given, points_given);
  // A trace needs a colour to follow, taken from the start pixel or given directly; with --series
  // all the colours are found in the picture. An eyedropper alone does not replace the start.
  if (!job.start && !job.colour && !options.all_series) {
    throw UsageError("--start is required unless --colour or --series all is given");
  }
  // --colour may still go with --start, which then gives the place to begin while the colour comes
  // from the option.
  if (job.colour && job.eyedropper) {
    throw UsageError("--colour and --eyedropper both give the colour; give one of them");
  }
  // Needs the final separator and scales, hence its place after the loop. The ticks or points it
  // leaves in the job decide which of the checks below apply.
  read_calibration(calibration, axes, options.axes.has_value(), job);
  // Values read off the axes are checked when read, and those of ticks or points as given.
  const bool by_hand = job.points.has_value();
  // True when both horizontal texts are the ones in force: no points, no ticks on this axis, and
  // either no --axes auto or both values typed. With --axes auto and --x0 alone it is false, since
  // the span is still to be read from the picture.
  const bool x_typed =
      !by_hand && !job.x_ticks && (!options.axes || (axes.x0_given && axes.dx_given));
  const bool y_typed =
      !by_hand && !job.y_ticks && (!options.axes || (axes.y0_given && axes.dy_given));
  if (job.scales.log_x && x_typed) {
    check_log_axis("--log-x", "X0", job.texts.x0, job.texts.dx, job.separator);
  }
  if (job.scales.log_y && y_typed) {
    check_log_axis("--log-y", "Y0", job.texts.y0, job.texts.dy, job.separator);
  }
  // The placeholder set in the loop is replaced by the full request: the flags gathered on the
  // way, with the texts, scales and separator as they finally stand.
  if (options.axes) {
    axes.texts = job.texts;
    axes.scales = job.scales;
    axes.separator = job.separator;
    options.axes = axes;
  }
  if (pictures.empty() && !list_file) throw UsageError("no PICTURE given");
  // The pictures and the list must be in the options before the outputs are checked, because
  // batch() looks at both to tell one job from several.
  options.pictures = pictures;
  options.list_file = list_file;
  check_batch_outputs(options);
  // With --frame auto neither reference was given, so the job's own values are left untouched.
  if (upper) job.upper = *upper;
  if (lower) job.lower = *lower;
  return command;
}

std::string usage_hint() {
  return std::string(kUsageLine) + "Try 'trazel-trace --help' for more information.\n";
}

void check_positions(const JobSettings& job, int width, int height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  const auto text = [](PixelPoint point) {
    return std::to_string(point.x) + "," + std::to_string(point.y);
  };
  const auto check_inside = [&](const std::string& option, PixelPoint point) {
    // Pixels count from 0, so in a picture 640 wide the last valid column is 639 and 640 is
    // refused.
    if (point.x < 0 || point.y < 0 || point.x >= width || point.y >= height) {
      throw UsageError(option + " " + text(point) + " lies outside the picture of " + size +
                       " pixels");
    }
  };
  // With --frame auto the job's references were never typed, so checking them would report
  // positions the user did not give.
  if (!job.find_frame) {
    check_inside("--upper", job.upper);
    check_inside("--lower", job.lower);
    // References on one row or column fail the job as the window's do.
    if (job.upper.x > job.lower.x || job.upper.y > job.lower.y) {
      throw UsageError("--upper " + text(job.upper) + " must lie above and left of --lower " +
                       text(job.lower) + " (the picture is " + size + " pixels)");
    }
  }
  // The eyedropper outside the picture takes the no-colour value, as in the window.
  if (job.start) check_inside("--start", *job.start);
}

std::string help_text(char default_separator) {
  std::string text(kHelp);
  // Puts the one separator character in place of the whole slot, at its first occurrence only.
  text.replace(text.find(kSeparatorSlot), kSeparatorSlot.size(), 1, default_separator);
  return text;
}

}  // namespace trazel
