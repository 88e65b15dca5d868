#pragma once

#include <string>

#include "tools/trazel-trace/trace_job.h"

namespace trazel {

enum class OutputFormat { Tsv, Csv, Json };

// The result as the format asks: the window's list for tsv; for csv a header line
// "x,y" and the values with a point as the separator, whatever the list's; for json
// the references, the frame, the start, the curve's colour, the axes when read off the picture
// (every tick found and each axis's line) and every point's pixel and values, flagged when it
// bridges a stretch something hides.
// Lines end with CR LF, as the list's do.
std::string result_text(const TraceResult& result, OutputFormat format);

// The JSON object of the axes read: each one's line, its values at the frame's edges and every
// tick found.
std::string axes_json(const AxesReading& axes, const PlotFrame& frame);

// A JSON string of any text: of what the OCR engine read, or of a file's name.
std::string json_string(const std::string& text);

}  // namespace trazel
