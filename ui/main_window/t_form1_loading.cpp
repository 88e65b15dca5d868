#include <QFile>
#include <QScreen>
#include <algorithm>
#include <string>
#include <utility>

#include "platform/bmp_reader.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_registry.h"
#include "ui/frame_watch.h"
#include "ui/main_window/picture_fit.h"
#include "ui/main_window/t_form1.h"

namespace trazel {
namespace {

// The window's outer size, frame included, is the picture's plus the width of
// "Imagen" and these.
constexpr int kExtraOuterWidth = 25;
constexpr int kExtraOuterHeight = 60;
// The picture's left edge, and the gap between the picture and the panel.
constexpr int kPictureLeft = 5;
constexpr int kPanelGap = 5;

struct LoadedPicture {
  QSize measured;  // by the bitmap reader
  Picture picture;
};

// The whole picture, read before anything on the screen changes. Every file must
// read as a bitmap; the extension then chooses the reader of the picture shown.
LoadedPicture read_picture(const std::string& path) {
  Bitmap measuring = read_bmp_file(path);
  const QSize measured(measuring.width, measuring.height);
  const PictureFormat* format = find_picture_format(file_extension(path));
  if (format != nullptr && format->kind == PictureKind::Bitmap) {
    // The bitmap reader has decoded the whole picture already.
    return {measured, Picture{std::move(measuring), {}}};
  }
  measuring = Bitmap();
  return {measured, read_picture_file(path)};
}

}  // namespace

void TForm1::cmd_imgClick() {
  // A new picture under a running trace would pull the picture from under it.
  if (trace_running()) return;
  if (!opicture->execute()) return;
  load_picture_file(opicture->file_name());
}

void TForm1::open_picture(const QString& path) {
  if (trace_running()) return;
  opicture->set_file_name(path);
  load_picture_file(path);
}

void TForm1::load_picture_file(const QString& path) {
  LoadedPicture loaded = read_picture(QFile::encodeName(path).toStdString());

  const QRect room = screen()->availableGeometry();
  const PictureFit fit =
      fit_picture(loaded.measured, QSize(cmd_img->width() + kExtraOuterWidth, kExtraOuterHeight),
                  room.size(), Image1->scroll_bar_extent());
  // The panel moves as one, so the offsets between its controls never change.
  const int shift = kPictureLeft + fit.picture_area.width() + kPanelGap - cmd_img->x();
  QRect panel;
  for (QWidget* control : control_panel()) {
    control->move(control->x() + shift, control->y());
    panel |= control->geometry();
  }
  // However small the picture, the window shows the whole panel, with the margin above it
  // below it too.
  const QSize least_outer =
      QSize(panel.right() + 1 + kPanelGap, panel.bottom() + 1 + panel.top()) + frame_size();
  const QSize outer = fit.outer.expandedTo(least_outer);
  // A maximized window keeps its place and size: the picture and the panel lay out inside it.
  if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
    set_outer_size(outer.width(), outer.height());
    keep_within(room);
  }

  Picture& picture = loaded.picture;
  if (picture.bitmap) {
    Image1->show_bitmap(image_of(std::move(*picture.bitmap)));
  } else {
    Image1->show_display_only(std::move(picture.display_only));
  }
  // A picture larger than the screen scrolls within the room it leaves.
  if (fit.picture_area != loaded.measured) Image1->resize(fit.picture_area);
  picture_loaded(digitizing_state());
}

void TForm1::keep_within(const QRect& room) {
  const QRect outer = geometry().marginsAdded(frame_watch_->margins());
  const int left = std::max(room.left(), std::min(outer.left(), room.right() + 1 - outer.width()));
  const int top = std::max(room.top(), std::min(outer.top(), room.bottom() + 1 - outer.height()));
  if (left != outer.left() || top != outer.top()) frame_watch_->move_frame_to(QPoint(left, top));
}

}  // namespace trazel
