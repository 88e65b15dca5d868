#pragma once

#include <filesystem>
#include <string>

namespace trazel {

std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);

// A new folder under /tmp, open to every user so that an unprivileged child can write in it.
std::filesystem::path make_open_folder();

// Removes the folder and all in it, whatever its permissions were left at.
void remove_folder(const std::filesystem::path& folder);

}  // namespace trazel
