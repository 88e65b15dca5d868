#pragma once

#include <memory>
#include <string>
#include <vector>

namespace trazel {

// The files of one run, written all or nothing: every target is checked when it is added,
// every new content is staged beside its target, and only when all are staged are they
// put in place; a failure then puts back what was already in place.
//
// Symbolic links are followed, a dangling one creating its target. A regular file is
// replaced by its staged copy, keeping its permission bits; one that cannot be replaced
// (its folder takes no new file, it belongs to another user, it is mounted on its own) is
// rewritten in place from a copy of its old content, which is written back on a failure.
// Devices and pipes are written in place, after the files, as they cannot be undone.
// A target with no write bit is read-only, even to root.
class OutputFiles {
 public:
  OutputFiles();
  ~OutputFiles();
  OutputFiles(const OutputFiles&) = delete;
  OutputFiles& operator=(const OutputFiles&) = delete;

  // Throws Failure "Cannot create file <path>" when path cannot take a new content.
  void add(const std::string& path, std::string bytes);

  // An open stream such as standard output, written after every file.
  void add_stream(int fd, std::string bytes);

  // Throws Failure "Cannot create file <path>" or "Stream write error"; the files then
  // hold their old content, or stay absent.
  void commit();

  class Output;

 private:
  std::vector<std::unique_ptr<Output>> outputs_;
};

// One file on its own, by the same rules.
void write_file_safely(const std::string& path, std::string bytes);

}  // namespace trazel
