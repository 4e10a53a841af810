// SPDX-License-Identifier: MIT
#include "viewer/command_line.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sim/sim_program.h"

namespace {

// Tab, 01h and 1Fh separate just as a space does. Arguments count from 1, and asking past the last
// gives an empty string.
TEST(CommandLineArgument, SplitsAtRunsOfControlCharactersAndSpaces) {
  sim::ResetProgram();
  sim::SetArgumentText(" \t/zq\x01\x1F  C:\\DATA\\Famous.TXT   extra ");
  EXPECT_EQ(qot::CommandLineArgument(1), std::string_view("/zq"));
  EXPECT_EQ(qot::CommandLineArgument(2), std::string_view("C:\\DATA\\Famous.TXT"));
  EXPECT_EQ(qot::CommandLineArgument(3), std::string_view("extra"));
  EXPECT_TRUE(qot::CommandLineArgument(4).Empty());
}

// Bytes from 80h up have to be compared as unsigned: as signed values they would lie below the
// space and split the argument.
TEST(CommandLineArgument, QuotesDoNotGroupAndHighBytesAreCharacters) {
  sim::ResetProgram();
  sim::SetArgumentText("\"a b\" \x80\xFF");
  EXPECT_EQ(qot::CommandLineArgument(1), std::string_view("\"a"));
  EXPECT_EQ(qot::CommandLineArgument(2), std::string_view("b\""));
  EXPECT_EQ(qot::CommandLineArgument(3), std::string_view("\x80\xFF"));
}

// The signs tested are the neighbours of the letter ranges, ` and { around a to z, @ and [ around
// A to Z, so a bound off by one shows. 81h and A4h are accented small letters in code page 437 and
// still stay.
TEST(UpperCaseString, RaisesOnlyAsciiLetters) {
  EXPECT_EQ(qot::UpperCaseString("az AZ {`@[ \x81\xA4 1/zq"),
            std::string_view("AZ AZ {`@[ \x81\xA4 1/ZQ"));
}

// The switch has to be the whole first argument: a longer or shorter word, or a place further on,
// does not count.
TEST(SwitchGiven, AcceptsOnlyTheSwitchInAnyCase) {
  const struct {
    const char* text;
    bool given;
  } cases[] = {
      {"/ZQ x", true}, {"/zq", true}, {"/zQ", true},  {"", false},      {"ZQ", false},
      {"/ZQX", false}, {"/Z", false}, {"-ZQ", false}, {"x /ZQ", false},
  };
  for (const auto& c : cases) {
    sim::ResetProgram();
    sim::SetArgumentText(c.text);
    EXPECT_EQ(qot::SwitchGiven(), c.given) << c.text;
  }
}

TEST(PathNamePart, TakesTheNameBetweenDirectoryAndFirstDot) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"C:\\QUOTES\\Famous.txt", "Famous"},
      {"my.long.name", "my"},
      {"verylongname", "verylong"},
      {"quotations", "quotatio"},
      {"dot.", "dot"},
      {"C:", ""},
      {".txt", ""},
      {"a:b\\c:d.e", "d"},
      {"dir/name.qot", "dir/name"},  // a slash is an ordinary character
      {"..\\up", "up"},
      {"D:famous", "famous"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(qot::PathNamePart(c.path), std::string_view(c.name)) << c.path;
}

}  // namespace
