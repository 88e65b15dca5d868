#pragma once

#include <QIcon>
#include <QImage>
#include <cstdint>
#include <vector>

namespace trazel {

// The three pictures compiled into the program.
QIcon program_icon();
QImage eyedropper_picture();
std::vector<std::uint8_t> credits_picture_file();

}  // namespace trazel
