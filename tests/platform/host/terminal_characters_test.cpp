// SPDX-License-Identifier: MIT
// The locale's character set as the program reads it from the environment,
// and the bytes of a character in it.
#include "platform/host/terminal_characters.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace host {
namespace {

class LocaleEnvironment : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : Names) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
      ::unsetenv(name);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < std::size(Names); ++i) {
      if (saved_[i]) ::setenv(Names[i], saved_[i]->c_str(), 1);
      else ::unsetenv(Names[i]);
    }
  }
  static constexpr const char* Names[] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheCLocalesAndNoneAreAsciiAndTheProgramsOwnLocaleStays) {
  struct Case {
    const char* variable;
    const char* value;
  };
  const Case cases[] = {{nullptr, nullptr}, {"LANG", "C"},        {"LANG", "POSIX"},
                        {"LC_ALL", "C"},    {"LC_CTYPE", "POSIX"}, {"LANG", "no_SUCH.locale"}};
  const std::string before = std::setlocale(LC_CTYPE, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable ? std::string(c.variable) + "=" + c.value : "unset");
    if (c.variable) ::setenv(c.variable, c.value, 1);
    EXPECT_EQ(LocaleCodeset(), "ANSI_X3.4-1968");
    EXPECT_EQ(std::setlocale(LC_CTYPE, nullptr), before);
    if (c.variable) ::unsetenv(c.variable);
  }
  // LC_ALL wins over LANG, as the C library has it.
  ::setenv("LANG", "no_SUCH.locale", 1);
  ::setenv("LC_ALL", "C", 1);
  EXPECT_EQ(LocaleCodeset(), "ANSI_X3.4-1968");
}

TEST_F(LocaleEnvironment, ANameThatSpellsUtf8IsUtf8InstalledOrNot) {
  struct Case {
    const char* variable;
    const char* value;
    const char* codeset;
  };
  const Case cases[] = {{"LANG", "no_SUCH.UTF-8", "UTF-8"},       {"LC_CTYPE", "xx_YY.utf8@euro", "UTF-8"},
                        {"LC_ALL", "C.UTF-8", "UTF-8"},           {"LANG", "no_SUCH.UTF-16", "ANSI_X3.4-1968"},
                        {"LANG", "no_SUCH.", "ANSI_X3.4-1968"},   {"LANG", "no_SUCH@utf8", "ANSI_X3.4-1968"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
    ::setenv(c.variable, c.value, 1);
    EXPECT_EQ(LocaleCodeset(), c.codeset);
    ::unsetenv(c.variable);
  }
}

// Outside UTF-8 every character is one byte, and so one column: the East
// Asian sets spell é, ß and ± in two bytes, which their terminals show two
// columns wide, so those are replaced; a single-byte set keeps its own.
TEST(TerminalCharacters, EachCharacterOfALegacySetIsOneByte) {
  struct Case {
    const char* codeset;
    const char* accented;  ///< é, ß, ± as the set has them in one byte each, or the replacement
  };
  const Case cases[] = {{"GB18030", "???"}, {"EUC-KR", "???"}, {"EUC-JP", "???"}, {"ISO-8859-1", "\xE9\xDF\xB1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codeset);
    const iconv_t known = iconv_open(c.codeset, "UTF-8");
    if (known == reinterpret_cast<iconv_t>(-1)) {
      ADD_FAILURE() << "the C library has no conversion to " << c.codeset;
      continue;
    }
    iconv_close(known);
    const TerminalCharacters characters(c.codeset, TerminalStrings{});
    std::string shown;
    for (const std::uint8_t byte : {0x82, 0xE1, 0xF1}) shown += characters.Of(byte).View();
    EXPECT_EQ(shown, c.accented);
    EXPECT_EQ(characters.Of('A').View(), "A");
  }
}

TEST(IsUtf8Codeset, NamesOfUtf8InAnySpelling) {
  for (const char* name : {"UTF-8", "utf8", "utf-8", "UTF8", ""}) EXPECT_TRUE(IsUtf8Codeset(name)) << name;
  for (const char* name : {"ANSI_X3.4-1968", "ISO-8859-1", "UTF-16", "KOI8-R"})
    EXPECT_FALSE(IsUtf8Codeset(name)) << name;
}

}  // namespace
}  // namespace host
