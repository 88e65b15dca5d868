#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trazel::fuzz {

// One input as the fuzzer or the corpus replay hands it over.
using FuzzInput = std::span<const std::uint8_t>;

// Thrown when an input breaks a property. It is no Failure on purpose: under libFuzzer it
// escapes and ends the run as a crash; the replay test reports its text.
class PropertyBroken : public std::logic_error {
 public:
  explicit PropertyBroken(const std::string& what) : std::logic_error(what) {}
};

inline void require(bool holds, const std::string& what) {
  if (!holds) throw PropertyBroken(what);
}

// A number for a property's message, with every digit a double holds.
inline std::string number_text(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A text for a property's message: bytes outside printable ASCII as \xNN, so that a message
// shows every byte and a NUL does not cut it short.
inline std::string printable(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    if (c >= ' ' && c <= '~') {
      shown += c;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned char>(c));
      shown += escaped;
    }
  }
  return shown;
}

// The body of every LLVMFuzzerTestOneInput.
inline int run_check(void (*check)(FuzzInput), const std::uint8_t* data, std::size_t size) {
  check(FuzzInput(data, size));
  return 0;
}

}  // namespace trazel::fuzz
