#include "engine/failure.h"
#include "fuzz/checks/checks.h"
#include "fuzz/checks/picture_checks.h"
#include "platform/bmp_reader.h"

namespace trazel::fuzz {

// Input: the bytes of a file. The reader gives a sound picture or fails with one of its own
// messages; nothing else escapes. Sizes too slow to fuzz are skipped.
void check_bmp(FuzzInput input) {
  if (bmp_too_slow_to_fuzz(input)) return;
  try {
    require_sound_bitmap(decode_bmp(input), "decode_bmp");
  } catch (const Failure& failure) {
    const FailureCode code = failure.code();
    require(code == FailureCode::StreamReadError || code == FailureCode::BitmapNotValid ||
                is_picture_size_failure(code),
            "decode_bmp failed with \"" + std::string(failure.what()) + "\"");
  }
}

}  // namespace trazel::fuzz
