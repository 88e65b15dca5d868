#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace trazel {

// The SHA-256 digest of the bytes in lower-case hex, the form sha256sum prints.
std::string sha256_hex(std::span<const std::uint8_t> bytes);

}  // namespace trazel
