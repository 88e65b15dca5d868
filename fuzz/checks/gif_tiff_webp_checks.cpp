#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/failure.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/picture_checks.h"
#include "platform/gif_reader.h"
#include "platform/little_endian.h"
#include "platform/tiff_reader.h"
#include "platform/webp_reader.h"

namespace trazel::fuzz {
namespace {

// The reader gives a sound picture or fails with its own messages or the size bound's.
void require_reads_or_fails(FuzzInput input, Bitmap (*decode)(std::span<const std::uint8_t>),
                            const std::string& reader, std::initializer_list<FailureCode> own) {
  try {
    require_sound_bitmap(decode(input), reader);
  } catch (const Failure& failure) {
    const FailureCode code = failure.code();
    require(std::find(own.begin(), own.end(), code) != own.end() || is_picture_size_failure(code),
            reader + " failed with \"" + std::string(failure.what()) + "\"");
  }
}

bool tiff_too_slow_to_fuzz(FuzzInput input) {
  try {
    const auto [width, height] = read_tiff_size(input);
    return too_slow_to_fuzz(width, height);
  } catch (const Failure&) {
    return false;
  }
}

bool webp_too_slow_to_fuzz(FuzzInput input) {
  try {
    const auto [width, height] = read_webp_size(input);
    return too_slow_to_fuzz(width, height);
  } catch (const Failure&) {
    return false;
  }
}

}  // namespace

// Input, for each of the three: the bytes of a file. Sizes too slow to fuzz are skipped: for a
// GIF the logical screen's, at bytes 6 and 8.
void check_gif(FuzzInput input) {
  if (input.size() >= 10 && too_slow_to_fuzz(read_le16(input, 6), read_le16(input, 8))) return;
  require_reads_or_fails(input, decode_gif, "decode_gif", {FailureCode::GifNotValid});
}

void check_tiff(FuzzInput input) {
  if (tiff_too_slow_to_fuzz(input)) return;
  require_reads_or_fails(input, decode_tiff, "decode_tiff",
                         {FailureCode::TiffNotValid, FailureCode::TiffNotSupported});
}

void check_webp(FuzzInput input) {
  if (webp_too_slow_to_fuzz(input)) return;
  require_reads_or_fails(input, decode_webp, "decode_webp", {FailureCode::WebpNotValid});
}

}  // namespace trazel::fuzz
