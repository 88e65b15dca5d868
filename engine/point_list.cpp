/*
 * Formats points as tab-separated lines and keeps them in the order appended; line ends are added
 * only when the whole text is joined.
 */
#include "engine/point_list.h"

#include <utility>

namespace trazel {

std::string point_line(float x, float y, char separator) {
  return format_value(x, separator) + '\t' + format_value(y, separator);
}

void PointList::clear() { lines_.clear(); }

void PointList::append(std::string line) { lines_.push_back(std::move(line)); }

std::string PointList::text() const {
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  return text;
}

}  // namespace trazel
