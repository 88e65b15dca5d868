/*
 * Serves extension lookups and the open dialog's filter list from one fixed table, so a row added
 * there reaches both. The table is built on the first call and lives until the program ends, which
 * keeps the pointers handed out by the lookup valid.
 */
#include "platform/pictures/picture_registry.h"

#include <algorithm>
#include <cctype>

namespace trazel {

const std::vector<PictureFormat>& picture_formats() {
  static const std::vector<PictureFormat> formats = {
      {"wmf", "Metafiles", PictureKind::Metafile},
      {"emf", "Enhanced Metafiles", PictureKind::Metafile},
      {"ico", "Icons", PictureKind::Icon},
      {"bmp", "Bitmaps", PictureKind::Bitmap},
      {"jpeg", "JPEG Image File", PictureKind::Jpeg},
      {"jpg", "JPEG Image File", PictureKind::Jpeg},
  };
  return formats;
}

namespace {

bool same_letters(std::string_view a, std::string_view b) {
  // Lengths must agree too, so "jpe" does not find "jpeg". The lambda takes unsigned char because
  // std::tolower is undefined for the negative values a plain char can hold.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

const PictureFormat* find_picture_format(std::string_view extension) {
  const auto& formats = picture_formats();
  const auto found = std::ranges::find_if(formats, [extension](const PictureFormat& format) {
    return same_letters(format.extension, extension);
  });
  return found == formats.end() ? nullptr : &*found;
}

std::vector<std::string> picture_dialog_filters() {
  const auto& formats = picture_formats();
  std::vector<std::string> filters;
  std::string all_patterns;
  for (auto format = formats.rbegin(); format != formats.rend(); ++format) {
    const std::string pattern = "*." + format->extension;
    filters.push_back(format->description + " (" + pattern + ")");
    // Grows as "*.jpg", then "*.jpg;*.jpeg", and ends with "*.wmf".
    all_patterns += (all_patterns.empty() ? "" : ";") + pattern;
  }
  if (filters.size() > 1) {
    filters.insert(filters.begin(), "All (" + all_patterns + ")");
  }
  return filters;
}

}  // namespace trazel
