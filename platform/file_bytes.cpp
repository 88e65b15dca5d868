#include "platform/file_bytes.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/failure.h"

namespace trazel {

std::vector<std::uint8_t> read_file_bytes(const std::string& path) {
  const auto cannot_open = [&] { return Failure("Cannot open file " + path); };
  const std::unique_ptr<std::FILE, decltype(&std::fclose)> file(std::fopen(path.c_str(), "rb"),
                                                                &std::fclose);
  // file_size also refuses a directory, which fopen lets through.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!file || error) {
    throw cannot_open();
  }
  std::vector<std::uint8_t> bytes(size);
  const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file.get());
  if (std::ferror(file.get())) {
    throw Failure("Stream read error");
  }
  // A file cut short meanwhile gives what it still holds.
  bytes.resize(read);
  return bytes;
}

}  // namespace trazel
