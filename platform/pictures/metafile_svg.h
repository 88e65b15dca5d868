#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The two metafile kinds as SVG documents, translated by the Debian libraries
// (libemf2svg, libwmf). The records are walked first so that neither library is
// handed a record that runs past the data or a file without its end record.
namespace trazel {

inline constexpr char kMetafileNotValid[] = "Metafile is not valid";

// Whether the bytes begin with an enhanced metafile header.
bool is_emf(std::span<const std::uint8_t> bytes);

// Each throws Failure kMetafileNotValid when the metafile cannot be translated.
std::string emf_to_svg(std::span<const std::uint8_t> bytes);
std::string wmf_to_svg(std::span<const std::uint8_t> bytes);

inline std::uint32_t read_le16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | static_cast<std::uint32_t>(bytes[at + 1]) << 8;
}

inline std::uint32_t read_le32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return read_le16(bytes, at) | read_le16(bytes, at + 2) << 16;
}

}  // namespace trazel
