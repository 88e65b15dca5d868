#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz/checks/property.h"

namespace trazel::fuzz {

// Takes a structured input apart front to back. Past the end every byte reads as 0, so any
// input, even an empty one, describes a whole case.
class ByteReader {
 public:
  explicit ByteReader(FuzzInput input) : input_(input) {}

  std::uint8_t byte() { return at_ < input_.size() ? input_[at_++] : 0; }

  // Little-endian.
  std::uint32_t u32() {
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{byte()} << shift;
    return value;
  }

 private:
  FuzzInput input_;
  std::size_t at_ = 0;
};

}  // namespace trazel::fuzz
