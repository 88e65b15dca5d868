#pragma once

#include <string>

#include "engine/point_list.h"

namespace trazel {

// Writes the list to path by the rules of OutputFiles: an existing file keeps its old content
// on any failure. Throws Failure "Cannot create file <path>" or "Stream write error".
void save_point_list(const PointList& list, const std::string& path);

}  // namespace trazel
