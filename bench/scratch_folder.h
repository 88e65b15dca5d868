#pragma once

#include <string>

namespace trazel::bench {

// A fresh folder under the system's temporary folder, removed with everything in it
// when the object goes.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The folder of the files that the benchmarks generate; gone when the program ends.
ScratchFolder& bench_folder();

}  // namespace trazel::bench
