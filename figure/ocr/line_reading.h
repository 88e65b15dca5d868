#pragma once

#include <string>

namespace trazel {

// A line of text read off a picture: the text, and whether the engine is sure of it.
struct LineReading {
  std::string text;
  bool sure = false;
};

}  // namespace trazel
