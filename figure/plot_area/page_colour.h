#pragma once

#include "engine/color.h"
#include "engine/picture_canvas.h"

namespace trazel {

// The colour of the page a chart is drawn on: the commonest colour on a ring just inside
// the picture's edges, where a figure's margins are (a filled panel lies further in; a
// border around the figure is thinner than the ring's inset).
Color page_colour(PictureCanvas& canvas, int width, int height);

// How far in from the picture's edges a border around the figure can reach.
int border_width(int width, int height);

}  // namespace trazel
