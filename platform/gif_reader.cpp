/*
 * Decodes a GIF held in memory through giflib, up to its first image. decode_gif makes a white
 * canvas the size of the logical screen, then walks the records in file order: extensions may
 * change the transparent index, and the first image descriptor paints its frame and ends the walk.
 * A giflib error at any step becomes the same Failure, and the handle closes the decoder on every
 * way out.
 */
#include "platform/gif_reader.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/failure.h"
#include "platform/picture_limits.h"

namespace trazel {
namespace {

constexpr std::uint32_t kWhite = rgb32(255, 255, 255);

[[noreturn]] void not_valid() { throw Failure(FailureCode::GifNotValid); }

struct ByteSource {
  std::span<const std::uint8_t> bytes;
  std::size_t at = 0;
};

// Hands out at most what is left: with 16 bytes wanted and 10 remaining it copies 10 and returns
// 10, and the short count tells giflib that the data has ended.
int read_bytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* source = static_cast<ByteSource*>(gif->UserData);
  const std::size_t count =
      std::min(static_cast<std::size_t>(wanted), source->bytes.size() - source->at);
  std::memcpy(out, source->bytes.data() + source->at, count);
  source->at += count;
  return static_cast<int>(count);
}

struct CloseGif {
  void operator()(GifFileType* gif) const {
    int error = 0;
    DGifCloseFile(gif, &error);
  }
};
using GifHandle = std::unique_ptr<GifFileType, CloseGif>;

// The rows of an interlaced frame come in four passes: every 8th row from 0, every 8th from 4,
// every 4th from 2, every 2nd from 1.
std::vector<int> row_order(int height, bool interlaced) {
  std::vector<int> rows;
  rows.reserve(static_cast<std::size_t>(height));
  if (!interlaced) {
    for (int y = 0; y < height; ++y) rows.push_back(y);
    return rows;
  }
  // For an interlaced height of 10 the passes give rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7,
  // 9.
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) rows.push_back(y);
  }
  return rows;
}

// The transparent index of the graphic control block before the first frame, or -1.
int read_extension(GifFileType* gif, int transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) != GIF_OK) not_valid();
  // block[0] is the length of the data that follows it. A control block of fewer than four bytes
  // leaves the index as it was.
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
    GraphicsControlBlock control{};
    if (DGifExtensionToGCB(block[0], block + 1, &control) != GIF_OK) not_valid();
    transparent = control.TransparentColor;
  }
  // The remaining sub-blocks must be consumed before the next record type can be read; giflib sets
  // block to null at the terminator.
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) != GIF_OK) not_valid();
  }
  return transparent;
}

void paint_frame(GifFileType* gif, int transparent, Bitmap& screen) {
  if (DGifGetImageDesc(gif) != GIF_OK) not_valid();
  const GifImageDesc& frame = gif->Image;
  // The frame states its own size, apart from the screen's, so it is checked before the line
  // buffer and the row list are allocated.
  check_picture_size(frame.Width, frame.Height);
  const ColorMapObject* palette = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
  if (palette == nullptr) not_valid();
  std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
  for (const int row : row_order(frame.Height, frame.Interlace)) {
    if (DGifGetLine(gif, line.data(), frame.Width) != GIF_OK) not_valid();
    const int y = frame.Top + row;
    // Skips instead of stopping, because a later interlaced row can still be visible: on a screen
    // 10 high, a 16-high frame at the top delivers row 12 before row 2.
    if (y >= screen.height) continue;
    for (int column = 0; column < frame.Width && frame.Left + column < screen.width; ++column) {
      const int index = line[column];
      // Leaves the white canvas showing. Without transparency the value is -1, which no index from
      // 0 to 255 equals.
      if (index == transparent) continue;
      std::uint32_t& pixel = screen.at(frame.Left + column, y);
      if (index >= palette->ColorCount) {
        pixel = rgb32(0, 0, 0);
      } else {
        const GifColorType& colour = palette->Colors[index];
        pixel = rgb32(colour.Red, colour.Green, colour.Blue);
      }
    }
  }
}

}  // namespace

Bitmap decode_gif(std::span<const std::uint8_t> bytes) {
  // Declared before the handle, since the decoder keeps a pointer to it until it is closed.
  ByteSource source{bytes};
  int error = 0;
  const GifHandle gif(DGifOpen(&source, read_bytes, &error));
  if (!gif) not_valid();
  check_picture_size(gif->SWidth, gif->SHeight);
  Bitmap screen{
      gif->SWidth, gif->SHeight,
      std::vector<std::uint32_t>(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, kWhite)};
  int transparent = NO_TRANSPARENT_COLOR;
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &record) != GIF_OK) not_valid();
    if (record == EXTENSION_RECORD_TYPE) {
      transparent = read_extension(gif.get(), transparent);
    } else if (record == IMAGE_DESC_RECORD_TYPE) {
      paint_frame(gif.get(), transparent, screen);
      return screen;
    } else {
      not_valid();  // the file ends before its first frame
    }
  }
}

}  // namespace trazel
