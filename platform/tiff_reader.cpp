#include "platform/tiff_reader.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "platform/picture_limits.h"

namespace trazel {
namespace {

[[noreturn]] void not_valid() { throw Failure(FailureCode::TiffNotValid); }

// libtiff reads through these callbacks from the bytes in memory; it never writes.
struct ByteSource {
  std::span<const std::uint8_t> bytes;
  toff_t at = 0;
};

ByteSource& source_of(thandle_t handle) { return *static_cast<ByteSource*>(handle); }

tmsize_t read_bytes(thandle_t handle, void* out, tmsize_t wanted) {
  ByteSource& source = source_of(handle);
  if (wanted < 0 || source.at >= source.bytes.size()) return 0;
  const std::size_t count =
      std::min(static_cast<std::size_t>(wanted), source.bytes.size() - source.at);
  std::memcpy(out, source.bytes.data() + source.at, count);
  source.at += count;
  return static_cast<tmsize_t>(count);
}

tmsize_t write_nothing(thandle_t, void*, tmsize_t) { return -1; }

toff_t seek(thandle_t handle, toff_t offset, int whence) {
  ByteSource& source = source_of(handle);
  const toff_t base = whence == SEEK_CUR ? source.at : whence == SEEK_END ? source.bytes.size() : 0;
  source.at = base + offset;  // past the end reads nothing
  return source.at;
}

int close_nothing(thandle_t) { return 0; }

toff_t size_of(thandle_t handle) { return source_of(handle).bytes.size(); }

// The messages would go to stderr; the failure the reader throws says what matters.
int keep_quiet(TIFF*, void*, const char*, const char*, va_list) { return 1; }

struct CloseTiff {
  void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

std::unique_ptr<TIFF, CloseTiff> open_tiff(ByteSource& source) {
  std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions*)> options(TIFFOpenOptionsAlloc(),
                                                                       TIFFOpenOptionsFree);
  if (!options) throw Failure(FailureCode::OutOfMemory);
  TIFFOpenOptionsSetErrorHandlerExtR(options.get(), keep_quiet, nullptr);
  TIFFOpenOptionsSetWarningHandlerExtR(options.get(), keep_quiet, nullptr);
  // "m": read through the callbacks rather than a mapping of the file.
  std::unique_ptr<TIFF, CloseTiff> tiff(
      TIFFClientOpenExt("picture", "rm", &source, read_bytes, write_nothing, seek, close_nothing,
                        size_of, nullptr, nullptr, options.get()));
  if (!tiff) not_valid();
  return tiff;
}

// libtiff's colour is premultiplied by alpha, so white shows through by what alpha leaves.
std::uint32_t on_white(std::uint32_t abgr) {
  const int alpha = static_cast<int>(TIFFGetA(abgr));
  const auto channel = [alpha](std::uint32_t value) {
    return std::min(255, static_cast<int>(value) + 255 - alpha);
  };
  return rgb32(channel(TIFFGetR(abgr)), channel(TIFFGetG(abgr)), channel(TIFFGetB(abgr)));
}

std::pair<std::uint32_t, std::uint32_t> page_size(TIFF* tiff) {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) ||
      !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height)) {
    not_valid();
  }
  return {width, height};
}

// The library allocates a strip's or a tile's decoded bytes whole, as the file's tags say. A file
// may claim thousands of samples a pixel, or tiles far larger than its picture, and have gigabytes
// allocated and filled for a picture of a few pixels. A pixel of eight 16-bit samples, and tiles
// up to the picture's size or 4096 x 4096, are more than any picture the reader knows needs.
void check_layout(TIFF* tiff, std::uint32_t width, std::uint32_t height) {
  constexpr std::uint64_t kMostBytesPerPixel = 16;
  constexpr std::uint64_t kLargestTile = 4096 * 4096;
  const std::uint64_t pixels = std::uint64_t{width} * height;
  const std::uint64_t row_bytes = TIFFScanlineSize64(tiff);
  if (width > 0 && row_bytes > kMostBytesPerPixel * width) {
    throw Failure(FailureCode::TiffNotSupported,
                  {std::to_string(row_bytes / width) + " bytes a pixel"});
  }
  if (!TIFFIsTiled(tiff)) return;
  std::uint32_t tile_width = 0;
  std::uint32_t tile_height = 0;
  TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tile_width);
  TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tile_height);
  const std::uint64_t tile = std::uint64_t{tile_width} * tile_height;
  if (tile > std::max(pixels, kLargestTile) ||
      TIFFTileSize64(tiff) > kMostBytesPerPixel * std::max<std::uint64_t>(tile, 1)) {
    throw Failure(FailureCode::TiffNotSupported, {"tiles of " + std::to_string(tile_width) + " x " +
                                                  std::to_string(tile_height) + " pixels"});
  }
}

}  // namespace

std::pair<std::uint32_t, std::uint32_t> read_tiff_size(std::span<const std::uint8_t> bytes) {
  ByteSource source{bytes};
  return page_size(open_tiff(source).get());
}

Bitmap decode_tiff(std::span<const std::uint8_t> bytes) {
  ByteSource source{bytes};
  const auto tiff = open_tiff(source);
  const auto [width, height] = page_size(tiff.get());
  check_picture_size(width, height);
  check_layout(tiff.get(), width, height);
  char why[1024] = "";
  if (!TIFFRGBAImageOK(tiff.get(), why)) {
    throw Failure(FailureCode::TiffNotSupported, {why});
  }
  // Pixels the library leaves unread stay transparent, which is white once laid over it.
  Bitmap bitmap{static_cast<int>(width), static_cast<int>(height),
                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0)};
  if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, bitmap.pixels.data(),
                                 ORIENTATION_TOPLEFT, 0)) {
    not_valid();
  }
  std::transform(bitmap.pixels.begin(), bitmap.pixels.end(), bitmap.pixels.begin(), on_white);
  return bitmap;
}

}  // namespace trazel
