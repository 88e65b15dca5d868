#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trazel {

// Test pictures written by the formats' own libraries, so the readers meet what real encoders
// write.

struct GifFrame {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;  // rows top first
  bool interlaced = false;
  int transparent = -1;  // the transparent index, or -1 for none
};

// A GIF89a with a global palette of 0xRRGGBB colours (2, 4, 8 ... 256 of them).
std::vector<std::uint8_t> encode_gif(int width, int height,
                                     const std::vector<std::uint32_t>& palette,
                                     const std::vector<GifFrame>& frames);

struct TiffPage {
  int width = 0;
  int height = 0;
  int bits = 8;
  int samples = 3;
  int photometric = 2;                    // PHOTOMETRIC_RGB
  int compression = 1;                    // COMPRESSION_NONE
  int extra_sample = 0;                   // EXTRASAMPLE_*, for a last sample past the colour
  std::vector<std::uint8_t> rows;         // packed rows, top first, whole bytes each
  std::vector<std::uint16_t> colour_map;  // red, then green, then blue, for a palette
};

// The pages in one file, each one strip; written at path and read back.
std::vector<std::uint8_t> encode_tiff(const std::string& path, const std::vector<TiffPage>& pages);

// A lossless WebP of 8-bit RGBA, rows top first.
std::vector<std::uint8_t> encode_webp_lossless(int width, int height,
                                               const std::vector<std::uint8_t>& rgba);

// A lossy WebP (VP8) of the same, at quality 75.
std::vector<std::uint8_t> encode_webp_lossy(int width, int height,
                                            const std::vector<std::uint8_t>& rgba);

}  // namespace trazel
