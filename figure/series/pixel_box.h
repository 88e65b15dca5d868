#pragma once

namespace trazel {

struct PixelBox {
  int left, top, right, bottom;
};  // inclusive

}  // namespace trazel
