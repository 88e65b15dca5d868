#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trazel {

// The characters that group a number's digits and mark its decimals: "1,000.5" with ',' and
// '.', "1.000,5" with '.' and ','.
struct Separators {
  char group = ',';
  char decimal = '.';
};
inline constexpr Separators kGroupingCommas{',', '.'};
inline constexpr Separators kGroupingPoints{'.', ','};

// A tick label's text taken apart around its number. The separators are kept as written:
// which one marks the decimals is for the whole axis to tell.
struct LabelParts {
  bool negative = false;
  std::string digits;                   // digits, '.' and ',': "1,000.5"
  std::optional<std::string> exponent;  // the power of ten it is multiplied by: "-3", "2.5"
  bool whole_exponent = false;          // written as e-3, which has no decimals
  std::string prefix;                   // an SI prefix multiplying it: "k", "m", "µ"
  std::string unit;                     // "%", a currency's sign or a unit's symbol: "Hz"
};

// The parts of a normalised text (see tick_label_text): a currency's sign, a sign, the digits,
// a power of ten ("e-3", "x10^-3", or "10^2.5" alone) and then "%", a currency's sign, or a
// unit's symbol (s, Hz, V, W, m) with or without an SI prefix (k, M, m, µ, n), or after a
// currency's sign before the number a prefix alone ("$3M"). Nothing when the text is none of these.
std::optional<LabelParts> label_parts(std::string_view text);

// The number the parts stand for with those separators: a group separator is followed by
// exactly three digits and never follows a lone leading 0. Nothing when the digits are not
// written so.
std::optional<double> parts_value(const LabelParts& parts, Separators separators);

// The power of 1000 an SI prefix stands for: 1 for "k", -1 for "m", 0 for none.
int prefix_power(std::string_view prefix);

}  // namespace trazel
