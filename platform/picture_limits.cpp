#include "platform/picture_limits.h"

#include <string>

#include "engine/failure.h"

namespace trazel {

void check_picture_size(std::int64_t width, std::int64_t height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
  if (width < 0 || height < 0) {
    throw Failure(FailureCode::PictureSizeNotValid, {size});
  }
  // The sides are checked first so that their product cannot overflow.
  if (width > kMaxPictureSide || height > kMaxPictureSide || width * height > kMaxPicturePixels) {
    throw Failure(FailureCode::PictureTooLarge,
                  {size, std::to_string(kMaxPicturePixels), std::to_string(kMaxPictureSide)});
  }
}

}  // namespace trazel
