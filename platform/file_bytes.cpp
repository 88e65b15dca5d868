/*
 * Opens a file, notes its size once and serves range-checked reads from it; loading a whole file
 * is one such read from offset 0 into a buffer of that size.
 */
#include "platform/file_bytes.h"

#include <filesystem>

#include "engine/failure.h"

namespace trazel {

FileReader::FileReader(const std::string& path)
    : file_(std::fopen(path.c_str(), "rb"), &std::fclose) {
  // file_size also refuses a directory, which fopen lets through.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!file_ || error) {
    throw Failure(FailureCode::CannotOpenFile, {path});
  }
  size_ = static_cast<std::size_t>(size);
}

void FileReader::read(std::size_t offset, std::span<std::uint8_t> out) {
  // Subtracting from size_ instead of adding offset and length keeps huge values from wrapping
  // round; the first test keeps the subtraction from going below zero.
  if (offset > size_ || out.size() > size_ - offset ||
      std::fseek(file_.get(), static_cast<long>(offset), SEEK_SET) != 0 ||
      std::fread(out.data(), 1, out.size(), file_.get()) != out.size()) {
    throw Failure(FailureCode::StreamReadError);
  }
}

std::vector<std::uint8_t> read_file_bytes(const std::string& path) {
  FileReader file(path);
  std::vector<std::uint8_t> bytes(file.size());
  file.read(0, bytes);
  return bytes;
}

}  // namespace trazel
