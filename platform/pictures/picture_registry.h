#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace trazel {

enum class PictureKind { Metafile, Icon, Bitmap, Jpeg };

struct PictureFormat {
  std::string extension;  // without the dot, lower case
  std::string description;
  PictureKind kind;
};

// The registered formats in registration order: wmf, emf, ico, bmp, jpeg, jpg.
const std::vector<PictureFormat>& picture_formats();

// The format of an extension (no dot), compared without regard to case; nullptr if none.
const PictureFormat* find_picture_format(std::string_view extension);

// The open-picture dialog's file types in the order shown: "All (...)" first, then
// the newest registration first, each "Description (*.ext)".
std::vector<std::string> picture_dialog_filters();

}  // namespace trazel
