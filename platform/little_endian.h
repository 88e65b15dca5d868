#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace trazel {

// Little-endian fields of a file's bytes, as the bitmap, icon and metafile formats store
// them. The caller makes sure that the field lies inside the bytes.
inline std::uint16_t read_le16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline std::uint32_t read_le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return read_le16(bytes, at) | static_cast<std::uint32_t>(read_le16(bytes, at + 2)) << 16;
}

}  // namespace trazel
