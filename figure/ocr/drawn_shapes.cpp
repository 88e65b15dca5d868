#include "figure/ocr/drawn_shapes.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace trazel {
namespace {

// The characters drawn as more than one shape: the two rings and the stroke of '%', the dots
// over 'i' and 'j', the tail that some fonts set apart from the micro sign's bowl; and those
// whose one shape may be wider than the line is tall, which counts as two.
constexpr std::array<std::pair<std::string_view, int>, 10> kShapes = {{
    {"%", 3},
    {"i", 2},
    {"j", 2},
    {":", 2},
    {";", 2},
    {"\xC2\xB5", 2},  // the micro sign
    {"\xCE\xBC", 2},  // the Greek mu
    {"M", 2},
    {"m", 2},
    {"W", 2},
}};

// The characters wider than their line is tall. A digit's advance is some three quarters of
// its height in common faces and below one in wide ones.
constexpr std::array<std::string_view, 4> kWide = {"%", "M", "m", "W"};
constexpr double kWideWidth = 1.5;

bool continues_character(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The sum of `measure` over the text's UTF-8 characters.
template <typename Measure>
auto summed(std::string_view text, Measure measure) {
  decltype(measure(text)) sum = 0;
  while (!text.empty()) {
    std::size_t length = 1;
    while (length < text.size() && continues_character(text[length])) ++length;
    sum += measure(text.substr(0, length));
    text.remove_prefix(length);
  }
  return sum;
}

}  // namespace

int most_drawn_shapes(std::string_view text) {
  return summed(text, [](std::string_view character) {
    const auto known = std::find_if(kShapes.begin(), kShapes.end(),
                                    [&](const auto& pair) { return pair.first == character; });
    return known == kShapes.end() ? 1 : known->second;
  });
}

double most_drawn_width(std::string_view text) {
  return summed(text, [](std::string_view character) {
    const bool wide = std::find(kWide.begin(), kWide.end(), character) != kWide.end();
    return wide ? kWideWidth : 1.0;
  });
}

bool reads_whole_picture(std::string_view text, const GreyPicture& picture) {
  std::string drawn(text);
  std::erase(drawn, ' ');
  return most_drawn_shapes(drawn) >= picture.glyphs &&
         picture.width - 2 <= most_drawn_width(text) * (picture.height - 2);
}

}  // namespace trazel
