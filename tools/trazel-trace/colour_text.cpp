/*
 * Converts between six-digit hex text and a Color: one function reads the digits as a single
 * 24-bit number and cuts it into channels, the other writes each channel as two digits.
 */
#include "tools/trazel-trace/colour_text.h"

#include <charconv>
#include <cstdint>

namespace trazel {

std::optional<Color> read_colour_text(std::string_view text) {
  if (text.starts_with('#')) text.remove_prefix(1);
  if (text.size() != 6) return std::nullopt;
  std::uint32_t rgb = 0;
  const char* end = text.data() + text.size();
  // from_chars would also take a sign; only hex digits may stand here.
  if (text.find_first_not_of("0123456789abcdefABCDEF") != std::string_view::npos) {
    return std::nullopt;
  }
  if (std::from_chars(text.data(), end, rgb, 16).ptr != end) return std::nullopt;
  // The text "1A2B3C" has become 0x1A2B3C, which gives red 0x1A (26), green 0x2B (43) and blue
  // 0x3C (60).
  return make_color(static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xFF),
                    static_cast<int>(rgb & 0xFF));
}

std::string colour_text(Color colour) {
  constexpr const char* kDigits = "0123456789ABCDEF";
  std::string text = "#";
  for (const int channel : {red_of(colour), green_of(colour), blue_of(colour)}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 0xF];
  }
  return text;
}

}  // namespace trazel
