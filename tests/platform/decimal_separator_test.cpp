/*
 * Checks which decimal separator is taken from the locale that the environment names. The fixture
 * compiles small locales with localedef into a scratch folder shared by the suite, and scoped
 * guards point LOCPATH and the locale variables at them for one call or block. Tests that need a
 * compiled locale skip themselves when localedef does not produce it.
 */
#include "platform/decimal_separator.h"

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/support/scratch_folder.h"

namespace trazel {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnvironment {
 public:
  // The old value is copied before setenv, which may invalidate the pointer that getenv returned.
  ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      // A variable that was unset before is removed again, since unset and empty are different
      // states.
      unsetenv(name_);
    }
  }

 private:
  // Only the pointer is kept, so the name must outlive the guard; a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

// Locales made for the tests, each defining only its decimal point, so that no installed
// locale is needed.
class DecimalSeparator : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_.emplace();
    folder_ = scratch_->folder();
  }
  static void TearDownTestSuite() { scratch_.reset(); }

  // Compiles a locale whose decimal point is the given character (a Unicode code point).
  static bool make_locale(const std::string& name, const std::string& code_point,
                          const std::string& charmap) {
    const fs::path source = folder_ / (name + ".source");
    std::ofstream(source) << "LC_NUMERIC\ndecimal_point \"<" << code_point
                          << ">\"\nthousands_sep \"\"\ngrouping -1\nEND LC_NUMERIC\n";
    const std::string command = "localedef -c -i " + source.string() + " -f " + charmap + " " +
                                (folder_ / name).string() + " >/dev/null 2>&1";
    // localedef can exit with a nonzero status for mere warnings and still write the locale, as -c
    // allows. The compiled LC_NUMERIC file therefore decides, not the status.
    if (std::system(command.c_str()) == -1) return false;
    return fs::exists(folder_ / name / "LC_NUMERIC");
  }

  // The separator with only this locale in the environment.
  static char separator_in(const std::string& locale_name) {
    // Both guards last until the return value has been computed, then restore the variables in
    // reverse order.
    const ScopedEnvironment path("LOCPATH", folder_.string());
    const ScopedEnvironment all("LC_ALL", locale_name);
    return current_decimal_separator();
  }

  static std::optional<ScratchFolder> scratch_;
  static fs::path folder_;
};

std::optional<ScratchFolder> DecimalSeparator::scratch_;
fs::path DecimalSeparator::folder_;

TEST_F(DecimalSeparator, TakesTheLocalesDecimalPoint) {
  if (!make_locale("comma_TEST", "U002C", "ANSI_X3.4-1968")) GTEST_SKIP() << "no localedef";
  EXPECT_EQ(separator_in("comma_TEST"), ',');
  EXPECT_EQ(separator_in("C"), '.');
}

TEST_F(DecimalSeparator, ReadsTheNumericCategory) {
  if (!make_locale("comma_TEST", "U002C", "ANSI_X3.4-1968")) GTEST_SKIP() << "no localedef";
  const ScopedEnvironment path("LOCPATH", folder_.string());
  const ScopedEnvironment all("LC_ALL", "");  // an empty value counts as unset
  {
    // LC_NUMERIC and LANG disagree in both halves of the test, so reading LANG would give the
    // wrong answer each time.
    const ScopedEnvironment numeric("LC_NUMERIC", "comma_TEST");
    const ScopedEnvironment language("LANG", "C");
    EXPECT_EQ(current_decimal_separator(), ',');
  }
  const ScopedEnvironment numeric("LC_NUMERIC", "C");
  const ScopedEnvironment language("LANG", "comma_TEST");
  EXPECT_EQ(current_decimal_separator(), '.');
}

TEST_F(DecimalSeparator, FallsBackToAPointWhenTheSymbolIsNoAsciiCharacter) {
  // The middle dot is the single byte 0xB7 in this charmap, beyond ASCII's last code, 0x7F.
  if (!make_locale("middot_TEST", "U00B7", "ISO-8859-1")) GTEST_SKIP() << "no localedef";
  EXPECT_EQ(separator_in("middot_TEST"), '.');
}

TEST_F(DecimalSeparator, FallsBackToAPointWhenTheLocaleCannotBeRead) {
  EXPECT_EQ(separator_in("no_such_locale_TEST"), '.');
}

TEST_F(DecimalSeparator, LeavesTheProcessLocaleAlone) {
  if (!make_locale("comma_TEST", "U002C", "ANSI_X3.4-1968")) GTEST_SKIP() << "no localedef";
  // A null locale only queries. The result is copied because a later setlocale call may overwrite
  // its buffer.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  EXPECT_EQ(separator_in("comma_TEST"), ',');
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
}

}  // namespace
}  // namespace trazel
