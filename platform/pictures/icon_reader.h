#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace trazel {

// The largest of the images an icon file holds. Throws Failure "Icon image is not
// valid" when none can be read.
QImage read_icon(std::span<const std::uint8_t> bytes);

}  // namespace trazel
