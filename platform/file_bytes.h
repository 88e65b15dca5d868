#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace trazel {

// The whole content of a file. Throws Failure "Cannot open file <path>", or
// "Stream read error" when the file cannot be read to its end.
std::vector<std::uint8_t> read_file_bytes(const std::string& path);

// A file open for reading in parts, so that a large file need not be held whole.
class FileReader {
 public:
  // Throws Failure "Cannot open file <path>".
  explicit FileReader(const std::string& path);

  std::size_t size() const { return size_; }

  // Fills out with the bytes from offset on. Throws Failure "Stream read error" when the
  // file ends first or cannot be read.
  void read(std::size_t offset, std::span<std::uint8_t> out);

 private:
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
  std::size_t size_ = 0;
};

}  // namespace trazel
