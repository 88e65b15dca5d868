#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "platform/bitmap.h"

namespace trazel {

// A picture read by its file name's extension. Bitmaps can be worked on; icons
// and metafiles can only be shown.
struct Picture {
  std::optional<Bitmap> bitmap;
  QImage display_only;

  int width() const { return bitmap ? bitmap->width : display_only.width(); }
  int height() const { return bitmap ? bitmap->height : display_only.height(); }
};

// An image over the bitmap's own pixels, which it takes over without a copy; a
// null image for a picture without pixels.
QImage image_of(Bitmap&& bitmap);

// The extension of a file name, as typed and without its dot ("" when none).
std::string file_extension(const std::string& path);

// Reads a picture by its extension. Throws Failure "Unknown picture file extension
// (.<ext>)" or the chosen reader's message.
Picture read_picture_file(const std::string& path);

// A picture for the open dialog's preview; a null image when the file is no
// readable picture. Never throws.
QImage read_picture_preview(const std::string& path);

}  // namespace trazel
