#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trazel {

// The text of a tick label as read: its base, then "^" and its raised part when it has one.
// The Unicode minus and dash that plotting programs draw become "-", the multiplication sign
// "x" and the Greek mu the micro sign; spaces go.
std::string tick_label_text(std::string_view base, std::string_view raised);

// The number a tick label's text stands for, read alone as the only label of its axis (see
// label_values): "-2", "0.5", "+3", "1e3", "1E-2", "10^3", "2x10^-3", "10^2.5", "1,000",
// "20%", "$5", "3 kHz". Nothing when the text is no such number.
std::optional<double> tick_label_value(std::string_view text);

}  // namespace trazel
