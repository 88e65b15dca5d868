#include <optional>
#include <string>
#include <vector>

#include "engine/failure.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/picture_checks.h"
#include "platform/jpeg_reader.h"

namespace trazel::fuzz {
namespace {

bool is_jpeg_failure(FailureCode code) {
  return code == FailureCode::JpegError || is_picture_size_failure(code);
}

}  // namespace

// Input: the bytes of a file. The header alone and the whole decoding agree: the same size,
// or the same failure when the header fails. A decoded picture is sound; every failure is the
// decoder's message or the size bound's. Sizes too slow to fuzz are skipped.
void check_jpeg(FuzzInput input) {
  std::optional<JpegPicture> header;
  std::string header_failure;
  try {
    header.emplace(std::vector<std::uint8_t>(input.begin(), input.end()));
  } catch (const Failure& failure) {
    header_failure = failure.what();
    require(is_jpeg_failure(failure.code()),
            "the JPEG header failed with \"" + header_failure + "\"");
  }
  if (header && too_slow_to_fuzz(header->width(), header->height())) return;

  try {
    const Bitmap bitmap = decode_jpeg(input);
    require_sound_bitmap(bitmap, "decode_jpeg");
    require(header && bitmap.width == header->width() && bitmap.height == header->height(),
            "decode_jpeg disagrees with the header about the size");
  } catch (const Failure& failure) {
    const std::string message = failure.what();
    require(is_jpeg_failure(failure.code()), "decode_jpeg failed with \"" + message + "\"");
    require(
        header || message == header_failure,
        "decode_jpeg failed with \"" + message + "\", the header with \"" + header_failure + "\"");
  }
}

}  // namespace trazel::fuzz
