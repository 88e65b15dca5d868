#include <cstdint>
#include <string>

#include "fuzz/checks/byte_reader.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/extended_forms.h"

namespace trazel::fuzz {
namespace {

ExtendedBits operand(ByteReader& reader) {
  const std::uint64_t low = reader.u32();
  const std::uint64_t high = reader.u32();
  const auto sign_exponent = static_cast<std::uint16_t>(reader.byte() | reader.byte() << 8);
  return canonical(ExtendedBits{high << 32 | low, sign_exponent});
}

}  // namespace

// Input: two operands, 10 bytes each as the x87 format stores them (canonical() makes them
// finite); missing bytes read as zeros, further bytes are ignored. Every operation gives the
// same bits or the same failure in software as on the processor.
void check_extended(FuzzInput input) {
  ByteReader reader(input);
  const ExtendedBits a = operand(reader);
  const ExtendedBits b = operand(reader);
  const std::string difference = first_difference(a, b);
  require(difference.empty(), difference);
}

}  // namespace trazel::fuzz
