#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trazel {

// The whole content of a file. Throws Failure "Cannot open file <path>".
std::vector<std::uint8_t> read_file_bytes(const std::string& path);

}  // namespace trazel
