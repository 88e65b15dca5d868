#include <emf2svg.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/failure.h"
#include "platform/little_endian.h"
#include "platform/pictures/metafile_svg.h"

namespace trazel {

namespace {

constexpr std::uint32_t kHeaderRecord = 1;
constexpr std::uint32_t kEndRecord = 14;
constexpr std::size_t kRecordPrefix = 8;  // type and size
constexpr std::size_t kMinHeaderSize = 88;
constexpr std::size_t kSignatureAt = 40;
constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"
// The header's description and pixel format are located by offsets the library
// follows without checking them; neither is drawn, so the copy loses them.
constexpr std::size_t kDescriptionLengthAt = 60;
constexpr std::size_t kDescriptionOffsetAt = 64;
constexpr std::size_t kPixelFormatSizeAt = 88;
constexpr std::size_t kPixelFormatOffsetAt = 92;
constexpr std::size_t kPixelFormatHeaderSize = 100;

// The length of the records up to and including the end record; 0 when a record
// is malformed, runs past the data, or the end record is missing.
std::size_t records_length(std::span<const std::uint8_t> bytes) {
  if (read_le32(bytes, 4) < kMinHeaderSize) return 0;
  std::size_t at = 0;
  while (bytes.size() - at >= kRecordPrefix) {
    const std::uint32_t type = read_le32(bytes, at);
    const std::uint32_t size = read_le32(bytes, at + 4);
    if (size < kRecordPrefix || size % 4 != 0 || size > bytes.size() - at) return 0;
    at += size;
    if (type == kEndRecord) return at;
  }
  return 0;
}

void clear_le32(std::vector<char>& contents, std::size_t at) {
  std::fill_n(contents.begin() + static_cast<std::ptrdiff_t>(at), 4, '\0');
}

void clear_header_offsets(std::vector<char>& contents, std::uint32_t header_size) {
  clear_le32(contents, kDescriptionLengthAt);
  clear_le32(contents, kDescriptionOffsetAt);
  if (header_size >= kPixelFormatHeaderSize) {
    clear_le32(contents, kPixelFormatSizeAt);
    clear_le32(contents, kPixelFormatOffsetAt);
  }
}

}  // namespace

bool is_emf(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= kMinHeaderSize && read_le32(bytes, 0) == kHeaderRecord &&
         read_le32(bytes, kSignatureAt) == kSignature;
}

std::string emf_to_svg(std::span<const std::uint8_t> bytes) {
  const std::size_t length = is_emf(bytes) ? records_length(bytes) : 0;
  if (length == 0) throw Failure(FailureCode::MetafileNotValid);

  // The library takes its input as writable; it gets a copy of its own.
  std::vector<char> contents(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
  clear_header_offsets(contents, read_le32(bytes, 4));
  char no_namespace[] = "";
  generatorOptions options{};
  options.nameSpace = no_namespace;
  options.svgDelimiter = true;
  char* svg = nullptr;
  std::size_t svg_length = 0;
  const int converted = emf2svg(contents.data(), contents.size(), &svg, &svg_length, &options);
  const std::unique_ptr<char, decltype(&std::free)> owned_svg(svg, &std::free);
  if (converted != 1 || svg == nullptr) throw Failure(FailureCode::MetafileNotValid);
  return std::string(svg, svg_length);
}

}  // namespace trazel
