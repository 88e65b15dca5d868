#include "figure/axes/tick_label_value.h"

#include <algorithm>
#include <array>
#include <utility>

#include "figure/axes/label_values.h"

namespace trazel {
namespace {

// UTF-8 characters that plotting programs draw and the ones a label's number is read with.
constexpr std::array<std::pair<std::string_view, std::string_view>, 13> kReplaced = {{
    {"\xE2\x88\x92", "-"},     // the minus sign U+2212
    {"\xE2\x80\x90", "-"},     // the dashes U+2010 to U+2013
    {"\xE2\x80\x91", "-"},     //
    {"\xE2\x80\x92", "-"},     //
    {"\xE2\x80\x93", "-"},     //
    {"\xC3\x97", "x"},         // the multiplication sign
    {"\xCE\xBC", "\xC2\xB5"},  // the Greek mu as the micro sign
    {"\xC2\xA0", ""},          // the no-break space
    {"\xE2\x80\x89", ""},      // the thin space
    {"\xE2\x80\xAF", ""},      // the narrow no-break space
    {" ", ""},                 // the space, the tab and the line's end
    {"\t", ""},                //
    {"\n", ""},                //
}};

std::string normalised(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const auto replaced = std::find_if(kReplaced.begin(), kReplaced.end(), [&](const auto& pair) {
      return text.starts_with(pair.first);
    });
    if (replaced != kReplaced.end()) {
      result += replaced->second;
      text.remove_prefix(replaced->first.size());
    } else {
      result += text.front();
      text.remove_prefix(1);
    }
  }
  return result;
}

}  // namespace

std::string tick_label_text(std::string_view base, std::string_view raised) {
  const std::string text = normalised(base);
  const std::string power = normalised(raised);
  return power.empty() ? text : text + "^" + power;
}

std::optional<double> tick_label_value(std::string_view text) {
  return label_values({std::string(text)}).front();
}

}  // namespace trazel
