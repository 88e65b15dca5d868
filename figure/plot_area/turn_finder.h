#pragma once

#include <optional>

#include "engine/picture_canvas.h"

namespace trazel {

// How a printed figure lies on its scan or photograph: the angle of its rows' lines (the
// horizontal axis, the box's top and bottom, horizontal gridlines) and that of its columns'
// lines, in degrees, clockwise as the picture is seen. The two differ where the sheet was
// sheared as well as turned.
struct Turn {
  double rows_degrees = 0;
  double columns_degrees = 0;

  friend bool operator==(const Turn&, const Turn&) = default;
};

// The turn of a chart picture, read off the long straight edges near its rows and columns
// (within 5 degrees, to about a hundredth of one). A direction without a long edge takes the
// other's angle, as a plain turn has. Nothing for a picture that lies straight, or is turned
// too little for its lines to drift by a pixel across it, nor for one whose edges show no
// long line, or whose two directions disagree by more than a sheet is ever sheared.
std::optional<Turn> find_turn(PictureCanvas& canvas, int width, int height);

}  // namespace trazel
