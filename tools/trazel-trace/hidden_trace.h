#pragma once

#include "platform/bitmap.h"
#include "tools/trazel-trace/series_job.h"
#include "tools/trazel-trace/trace_job.h"

namespace trazel {

// The single colour's trace with the stretches that the legend's box or another series' stroke
// hide filled in, as a series' line in the figure's run, each such point flagged and listed.
// `unmarked` is the picture before the trace drew its marks. The legend and the other series
// are looked for only when the trace leaves a gap or stops short of the frame's edge, so a trace
// that crosses the whole frame costs nothing more.
void fill_hidden_stretches(TraceResult& result, Bitmap& unmarked, const JobSettings& settings,
                           const JobFrame& job, const LegendReader& read_legend);

}  // namespace trazel
