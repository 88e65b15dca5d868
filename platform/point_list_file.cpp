/*
 * Saves a point list's text through the all-or-nothing file writer.
 */
#include "platform/point_list_file.h"

#include "platform/safe_file.h"

namespace trazel {

void save_point_list(const PointList& list, const std::string& path) {
  write_file_safely(path, list.text());
}

}  // namespace trazel
