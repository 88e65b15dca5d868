#include "ui/main_window/picture_fit.h"

#include <algorithm>

namespace trazel {

PictureFit fit_picture(QSize picture, QSize extra, QSize room, int scroll_bar_extent) {
  const QSize whole = picture + extra;
  bool scroll_across = whole.width() > room.width();
  bool scroll_down = whole.height() > room.height();
  if (!scroll_across && !scroll_down) return {whole, picture};
  // Each scroll bar takes room from the other direction, which may then need one too.
  scroll_down = scroll_down || whole.height() + scroll_bar_extent > room.height();
  scroll_across = scroll_across || whole.width() + scroll_bar_extent > room.width();
  const QSize bars(scroll_down ? scroll_bar_extent : 0, scroll_across ? scroll_bar_extent : 0);
  const QSize outer = (whole + bars).boundedTo(room);
  return {outer, (outer - extra).expandedTo(bars)};
}

}  // namespace trazel
