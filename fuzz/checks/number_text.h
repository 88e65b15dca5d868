#pragma once

namespace trazel::fuzz {

// A decimal separator that cannot be mistaken for another part of a number's text. The reader
// takes digits before it looks for the separator, so a digit, a sign, a blank or an exponent
// letter as separator would read otherwise than a person reads the text.
constexpr bool is_plain_separator(char separator) {
  return !(separator >= '0' && separator <= '9') && separator != '+' && separator != '-' &&
         separator != ' ' && separator != 'E' && separator != 'e';
}

}  // namespace trazel::fuzz
