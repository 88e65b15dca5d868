#pragma once

#include <string>

#include "platform/bitmap.h"

namespace trazel {

// Reads a BMP, PNG, JPEG, GIF, TIFF or WebP picture, recognised by its first bytes
// rather than its name. Transparent pixels are shown over white. Throws Failure
// "Unknown picture format", "PNG image is not valid" or the message of the file or
// its reader.
Bitmap load_picture(const std::string& path);

}  // namespace trazel
