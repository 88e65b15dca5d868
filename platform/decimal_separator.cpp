#include "platform/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

namespace trazel {
namespace {

constexpr char kDefaultSeparator = '.';

// Signs, digits, letters and blanks would make numbers ambiguous, and a byte of a longer
// character would be only part of the symbol.
bool usable_as_separator(char c) {
  const auto code = static_cast<unsigned char>(c);
  const bool ascii_punctuation = (code >= '!' && code <= '/') || (code >= ':' && code <= '@') ||
                                 (code >= '[' && code <= '`') || (code >= '{' && code <= '~');
  return ascii_punctuation && c != '+' && c != '-';
}

}  // namespace

// Read through a locale object of its own, so that the process's locale stays untouched.
char current_decimal_separator() {
  const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric == static_cast<locale_t>(0)) return kDefaultSeparator;
  const char* symbol = nl_langinfo_l(RADIXCHAR, numeric);
  const char separator =
      symbol != nullptr && usable_as_separator(symbol[0]) ? symbol[0] : kDefaultSeparator;
  freelocale(numeric);
  return separator;
}

}  // namespace trazel
