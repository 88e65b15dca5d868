#pragma once

#include <stdexcept>
#include <string>

namespace trazel {

// A failure shown to the user: its message is the exact text of the error box
// (without the full stop that the box may append).
class Failure : public std::runtime_error {
 public:
  explicit Failure(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace trazel
