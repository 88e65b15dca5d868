#pragma once

#include <cstdint>
#include <string>

#include "engine/failure.h"
#include "fuzz/checks/property.h"
#include "platform/bitmap.h"

namespace trazel::fuzz {

// A decoded picture within the size bound, one opaque 0xFFRRGGBB pixel per place.
void require_sound_bitmap(const Bitmap& bitmap, const std::string& reader);

// True for a size inside the size bound but above a million pixels. Such a picture is
// legitimate, yet decoding and checking it takes longer than the fuzzer grants one input, so
// the checks skip it. Sizes beyond the bound are still run: they must fail before anything
// is allocated.
bool too_slow_to_fuzz(std::int64_t width, std::int64_t height);

// The same for the size a bitmap file's or a JPEG's header declares; false when it declares
// none.
bool bmp_too_slow_to_fuzz(FuzzInput bytes);
bool jpeg_too_slow_to_fuzz(FuzzInput bytes);

// A failure of the size bound: negative sides or a picture too large.
bool is_picture_size_failure(FailureCode code);

}  // namespace trazel::fuzz
