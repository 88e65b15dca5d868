#pragma once

#include <optional>
#include <string>

#include "tools/trazel-trace/result_text.h"
#include "tools/trazel-trace/series_job.h"

namespace trazel {

// Every series as the format asks: for csv a header line "series,x,y" and a line a point with the
// series' name in double quotes; for json the frame, the axes when read, the legend's box and
// each series with its name, colour, kind, note and points; for tsv the window's list of the one
// series found. Lines end with CR LF. On a straightened picture every pixel position is where
// it lies on the picture as given, and the frame and the legend's box tell their corners there.
// Throws Failure SeveralSeriesInList for tsv of several.
std::string series_text(const SeriesResult& result, OutputFormat format, char separator,
                        const std::optional<Straightening>& straightened);

}  // namespace trazel
