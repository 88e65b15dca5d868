/*
 * Checks the text for an error box: a full stop is added only when the last character's code is
 * above the full stop's own, 46.
 */
#include "platform/error_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trazel {
namespace {

struct ErrorTextCase {
  std::string message;
  std::string shown;
};

TEST(ErrorBoxText, AppendsAFullStopOnlyAfterCharactersSortingAfterIt) {
  // A slash has code 47 and gets a full stop; a closing bracket, 41, and a quote, 39, do not.
  // Empty text stays empty.
  const std::vector<ErrorTextCase> cases = {
      {"x", "x."},
      {"5", "5."},
      {".", "."},
      {")", ")"},
      {" ", " "},
      {"", ""},
      {"Floating point overflow", "Floating point overflow."},
      {"'x' is not a valid floating point value", "'x' is not a valid floating point value."},
      {"JPEG error #5", "JPEG error #5."},
      {"Cannot create file a/", "Cannot create file a/."},
      {"quoted 'x'", "quoted 'x'"},
  };
  for (const ErrorTextCase& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(error_box_text(c.message), c.shown);
  }
}

}  // namespace
}  // namespace trazel
