#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/bitmap.h"

namespace trazel {

// Reads a Windows bitmap file. Throws Failure "Cannot open file <path>",
// "Stream read error" (the data ends early), "Bitmap image is not valid" (no "BM",
// or a header that is rejected) or the picture-size message. An empty file reads
// as a 0 x 0 picture. Palette indices past the stored palette, and pixels that
// run-length data leaves unset, read as black.
Bitmap read_bmp_file(const std::string& path);

// The same for a file's bytes already in memory.
Bitmap decode_bmp(std::span<const std::uint8_t> bytes);

}  // namespace trazel
