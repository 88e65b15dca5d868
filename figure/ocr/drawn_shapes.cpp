#include "figure/ocr/drawn_shapes.h"

#include <algorithm>
#include <array>
#include <utility>

namespace trazel {
namespace {

// The characters drawn as more than one shape: the two rings and the stroke of '%', the dots
// over 'i' and 'j', the tail that some fonts set apart from the micro sign's bowl.
constexpr std::array<std::pair<std::string_view, int>, 6> kShapes = {{
    {"%", 3}, {"i", 2}, {"j", 2}, {":", 2}, {";", 2}, {"\xC2\xB5", 2},  // µ
}};

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

int most_drawn_shapes(std::string_view text) {
  int shapes = 0;
  while (!text.empty()) {
    std::size_t length = 1;
    while (length < text.size() && continues_character(text[length])) ++length;
    const std::string_view character = text.substr(0, length);
    const auto known = std::find_if(kShapes.begin(), kShapes.end(),
                                    [&](const auto& pair) { return pair.first == character; });
    shapes += known == kShapes.end() ? 1 : known->second;
    text.remove_prefix(length);
  }
  return shapes;
}

}  // namespace trazel
