#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The two metafile kinds as SVG documents, translated by the Debian libraries
// (libemf2svg, libwmf). The records are walked first so that neither library is
// handed a record that runs past the data or a file without its end record.
namespace trazel {

// Whether the bytes begin with an enhanced metafile header.
bool is_emf(std::span<const std::uint8_t> bytes);

// Each throws FailureCode::MetafileNotValid when the metafile cannot be translated.
std::string emf_to_svg(std::span<const std::uint8_t> bytes);
std::string wmf_to_svg(std::span<const std::uint8_t> bytes);

}  // namespace trazel
