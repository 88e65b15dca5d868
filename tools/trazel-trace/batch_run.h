#pragma once

#include <string>
#include <vector>

#include "tools/trazel-trace/command_line.h"

namespace trazel {

// The pictures of a run: those named on the command line, then those of the list, one name a
// line (a CR before the line's end and empty lines left out). Throws Failure when the list
// cannot be read.
std::vector<std::string> batch_pictures(const ToolOptions& options);

// Where --output-dir puts a picture's list: DIR/NAME.<format>, NAME being the picture's file
// name without its ending.
std::string batch_list_path(const std::string& dir, const std::string& picture,
                            OutputFormat format);

// Runs every picture's job on `options.jobs` workers, each with its OCR engine. Each picture's
// files are written all or nothing; without an output folder its JSON line goes to standard
// output, in the pictures' order whatever the number of workers. A failed picture's message
// goes to standard error as "PROGRAM: PICTURE: MESSAGE" and the others go on. Returns the exit
// status: 0 when every picture succeeded, 1 otherwise. Throws UsageError when two pictures
// would write the same file.
int run_batch(const ToolOptions& options, const std::string& program);

}  // namespace trazel
