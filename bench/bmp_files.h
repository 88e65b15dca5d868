#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace trazel::bench {

// Fills one row of the picture, rows counted from the top: 0xFFRRGGBB pixels (the
// Bitmap layout) or palette indices.
using PixelRowPainter = std::function<void(int y, std::span<std::uint32_t> row)>;
using IndexRowPainter = std::function<void(int y, std::span<std::uint8_t> row)>;

using Palette = std::array<std::uint32_t, 256>;  // 0xFFRRGGBB

enum class IndexedStorage { kUncompressed, kRle8 };

// Windows bitmap files with a 40-byte info header, written a row at a time so
// that the whole picture is never held in memory.
void write_bmp24(const std::string& path, int width, int height, const PixelRowPainter& paint);
void write_bmp8(const std::string& path, int width, int height, const Palette& palette,
                IndexedStorage storage, const IndexRowPainter& paint);

}  // namespace trazel::bench
