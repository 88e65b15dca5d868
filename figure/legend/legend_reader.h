#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/color.h"
#include "engine/picture_canvas.h"
#include "engine/plot_frame.h"
#include "figure/ocr/text_ocr.h"
#include "figure/series/pixel_box.h"

namespace trazel {

struct LegendEntry {
  std::string name;  // the text beside the swatch, as written (UTF-8), OCR-read
  Color colour;      // the swatch's full colour (line sample, marker or filled box)
  PixelBox swatch;
};

struct Legend {
  PixelBox box;  // the whole legend (its frame when drawn), to be left out of traces
  std::vector<LegendEntry> entries;  // top to bottom, then left to right
};

// The legend of the figure, inside or outside the plot frame, or nothing when none is found.
// `background` is the plot area's colour; `ocr` reads a line of text.
//
// A legend is a column or a row of swatches of one kind (line samples, or markers and boxes),
// aligned and close together, each with its name on the same side (after it, or before it as
// gnuplot and lattice write), in colours apart from each other. Doubt refuses it: two such
// groups of the same size, two entries of one colour, or a name the engine cannot read.
std::optional<Legend> read_legend(PictureCanvas& canvas, int width, int height,
                                  const PlotFrame& frame, Color background, TextOcr& ocr);

}  // namespace trazel
