#pragma once

#include <QSize>

namespace trazel {

// How the main window holds a picture: the window's outer size, and the size of
// the picture control, which is the picture's own where the window holds it whole.
struct PictureFit {
  QSize outer;
  QSize picture_area;
};

// The window is the picture plus `extra` (frame, panel and margins). Where that
// would not fit into `room`, the window takes at most `room` and the picture
// area shrinks with it, keeping room for the scroll bars it then needs.
PictureFit fit_picture(QSize picture, QSize extra, QSize room, int scroll_bar_extent);

}  // namespace trazel
