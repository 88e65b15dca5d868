#pragma once

#include <string>
#include <vector>

namespace trazel {

// The text of a single-precision value: three decimals, at most seven significant
// digits, the scientific form from 10000000 on.
std::string format_value(float value, char separator);

// The horizontal value's text, a tab, the vertical value's text.
std::string point_line(float x, float y, char separator);

// The ordered lines of the result, one per point found.
class PointList {
 public:
  void clear();
  void append(std::string line);

  const std::vector<std::string>& lines() const { return lines_; }
  bool empty() const { return lines_.empty(); }

  // Every line followed by CR LF: exactly the bytes the file receives.
  std::string text() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace trazel
