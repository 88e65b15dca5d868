#pragma once

#include <optional>
#include <string>

#include "figure/plot_area/straighten.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel {

enum class OutputFormat { Tsv, Csv, Json };

// The result as the format asks: the window's list for tsv; for csv a header line
// "x,y" and the values with a point as the separator, whatever the list's; for json
// the references, the frame, the start, the curve's colour, the axes when read off the picture
// (every tick found and each axis's line) and every point's pixel and values, flagged when it
// bridges a stretch something hides.
// Lines end with CR LF, as the list's do. On a straightened picture every pixel position is
// where it lies on the picture as given, and the frame tells its corners there and the turn.
std::string result_text(const TraceResult& result, OutputFormat format,
                        const std::optional<Straightening>& straightened);

// The JSON object of the axes read: each one's line, its values at the frame's edges and every
// tick found; on a straightened picture each tick's pixel is its place on the frame's edge on
// the picture as given.
std::string axes_json(const AxesReading& axes, const PlotFrame& frame,
                      const std::optional<Straightening>& straightened);

// Where a pixel position lies on the picture as given: itself, or on a straightened picture
// where the turn put it, to a hundredth of a pixel.
Place given_place(const std::optional<Straightening>& straightened, double x, double y);

// A box's four corners on the given picture, clockwise from the top left, as a JSON array of
// [x, y] pairs.
std::string corners_json(const Straightening& straightened, PixelPoint upper, PixelPoint lower);

// The JSON object of a turn: the angles of the rows' and the columns' lines.
std::string turn_json(const Turn& turn);

// A JSON string of any text: of what the OCR engine read, or of a file's name.
std::string json_string(const std::string& text);

}  // namespace trazel
