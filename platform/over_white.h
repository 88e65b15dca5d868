#pragma once

namespace trazel {

// One channel of a pixel with coverage alpha (0 to 255) laid over white, rounded.
inline constexpr int over_white(int channel, int alpha) {
  return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

}  // namespace trazel
