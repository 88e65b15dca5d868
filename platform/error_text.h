#pragma once

#include <string>

namespace trazel {

// The text the error box shows for a failure's message: a full stop is appended
// when the message is not empty and its last character sorts after '.'.
std::string error_box_text(const std::string& message);

}  // namespace trazel
