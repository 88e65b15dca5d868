#include <libwmf/api.h>
#include <libwmf/svg.h>

#include <memory>
#include <vector>

#include "engine/failure.h"
#include "platform/little_endian.h"
#include "platform/pictures/metafile_svg.h"

namespace trazel {

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::size_t kPlaceableSize = 22;
constexpr std::size_t kHeaderSize = 18;
constexpr std::uint32_t kHeaderWords = kHeaderSize / 2;
constexpr std::size_t kLargestRecordAt = 12;  // in the header, in 16-bit words
constexpr std::size_t kRecordPrefix = 6;      // size in 16-bit words and function
constexpr std::uint32_t kMinRecordWords = kRecordPrefix / 2;
constexpr std::uint32_t kEndFunction = 0;
constexpr double kScreenDpi = 96;

bool known_header(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (bytes.size() - at < kHeaderSize) return false;
  const std::uint32_t type = read_le16(bytes, at);
  const std::uint32_t version = read_le16(bytes, at + 4);
  return (type == 1 || type == 2) && read_le16(bytes, at + 2) == kHeaderWords &&
         (version == 0x0100 || version == 0x0300);
}

// The length of the metafile up to and including the end record; 0 when the
// header is unknown, a record is malformed or runs past the data, the end
// record is missing, or the header's largest record is larger than the file
// (the library allocates that much before reading a record).
std::size_t metafile_length(std::span<const std::uint8_t> bytes) {
  std::size_t at =
      bytes.size() >= kPlaceableSize && read_le32(bytes, 0) == kPlaceableKey ? kPlaceableSize : 0;
  if (!known_header(bytes, at)) return 0;
  if (read_le32(bytes, at + kLargestRecordAt) > bytes.size() / 2) return 0;
  at += kHeaderSize;
  while (bytes.size() - at >= kRecordPrefix) {
    const std::uint32_t words = read_le32(bytes, at);
    const std::uint32_t function = read_le16(bytes, at + 4);
    if (words < kMinRecordWords || words > (bytes.size() - at) / 2) return 0;
    at += std::size_t{words} * 2;
    if (function == kEndFunction) return at;
  }
  return 0;
}

struct ApiDestroyer {
  void operator()(wmfAPI* api) const { wmf_api_destroy(api); }
};

void require(bool done) {
  if (!done) throw Failure(FailureCode::MetafileNotValid);
}

}  // namespace

std::string wmf_to_svg(std::span<const std::uint8_t> bytes) {
  const std::size_t length = metafile_length(bytes);
  require(length != 0);

  // The library takes its input as writable; it gets a copy of its own.
  std::vector<unsigned char> contents(bytes.begin(),
                                      bytes.begin() + static_cast<std::ptrdiff_t>(length));
  wmfAPI_Options options{};
  options.function = wmf_svg_function;
  const unsigned long flags =
      WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  wmfAPI* created = nullptr;
  const wmf_error_t creation = wmf_api_create(&created, flags, &options);
  const std::unique_ptr<wmfAPI, ApiDestroyer> api(created);
  require(creation == wmf_E_None && api);

  require(wmf_mem_open(api.get(), contents.data(), static_cast<long>(contents.size())) ==
          wmf_E_None);
  wmfD_Rect bounds{};
  require(wmf_scan(api.get(), 0, &bounds) == wmf_E_None);
  unsigned int width = 0;
  unsigned int height = 0;
  require(wmf_display_size(api.get(), &width, &height, kScreenDpi, kScreenDpi) == wmf_E_None);

  wmf_svg_t* device = WMF_SVG_GetData(api.get());
  device->out = wmf_stream_create(api.get(), nullptr);
  require(device->out != nullptr);
  device->bbox = bounds;
  device->width = width;
  device->height = height;
  device->flags |= WMF_SVG_INLINE_IMAGES;
  require(wmf_play(api.get(), 0, &bounds) == wmf_E_None);

  // The text belongs to the library and goes with it.
  char* svg = nullptr;
  unsigned long svg_length = 0;
  wmf_stream_destroy(api.get(), device->out, &svg, &svg_length);
  require(svg != nullptr);
  return std::string(svg, svg_length);
}

}  // namespace trazel
