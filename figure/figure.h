#pragma once

// The figure reader: what a chart picture shows, read off its pixels with nothing typed.
//
//   picture (a PictureCanvas over the decoded pixels, read only)
//     -> plot area   the frame around the data, or the axis lines where no box is drawn,
//                    and the background inside it                        (plot_area/)
//     -> axes        the ticks along the lower and left edges, their labels read by the
//                    OCR engine (ocr/, behind LabelOcr), each label's number, and each
//                    axis's line from pixel to value, fitted through the ticks that agree
//                                                                        (axes/)
//     -> series      a curve's colour against the background, its first pixel, and the
//                    centre of its stroke in each column; a trace lost for the frame's
//                    lines                                               (series/)
//     -> points      the engine's job (engine/job) traces the series and maps its points
//                    with the axes' values
//
// trazel-trace puts the stages together (tools/trazel-trace/trace_job); the engine never
// uses the reader.

#include "figure/axes/axes_reader.h"
#include "figure/plot_area/background_colour.h"
#include "figure/plot_area/frame_finder.h"
#include "figure/series/first_curve_pixel.h"
#include "figure/series/frame_lining.h"
#include "figure/series/stroke_centre.h"
#include "figure/series/stroke_colour.h"
