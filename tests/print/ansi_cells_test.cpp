// SPDX-License-Identifier: MIT
#include "print/ansi_cells.h"

#include <gtest/gtest.h>

namespace qotmake {
namespace {

// Compares exact output for PC text attributes and character cells turned into terminal text. An
// attribute's low four bits pick the foreground and its high four the background, and each half
// becomes one SGR number. RenderCells places such codes between the characters of its cells, while
// UseColour settles separately whether colour is wanted.
TEST(AttributeSgr, MapsPcColoursToTerminalColours) {
  struct Case {
    std::uint8_t attribute;
    const char* sgr;
  };
  const Case cases[] = {
      {0x07, "37;40"},   // light grey on black
      {0x1E, "93;44"},   // yellow on blue
      {0x4F, "97;41"},   // white on red
      {0x63, "36;43"},   // cyan on brown
      {0x85, "35;100"},  // magenta on dark grey
      {0xF8, "90;107"},  // dark grey on white
      {0x3C, "91;46"},   // light red on cyan
  };
  for (const Case& c : cases) EXPECT_EQ(AttributeSgr(c.attribute), c.sgr) << int{c.attribute};
}

TEST(UseColour, AutoColoursOnlyATerminalWithoutNoColor) {
  struct Case {
    ColourWhen when;
    bool terminal;
    const char* noColor;
    bool colour;
  };
  // An empty noColor counts as unset, and Always wins over "1".
  const Case cases[] = {
      {ColourWhen::Auto, true, nullptr, true}, {ColourWhen::Auto, true, "", true},
      {ColourWhen::Auto, true, "1", false},    {ColourWhen::Auto, false, nullptr, false},
      {ColourWhen::Always, false, "1", true},  {ColourWhen::Never, true, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UseColour(c.when, c.terminal, c.noColor), c.colour)
        << static_cast<int>(c.when) << ' ' << c.terminal << ' '
        << (c.noColor ? c.noColor : "unset");
  }
}

TEST(RenderCells, SetsColoursOnlyWhenTheyChange) {
  // 0x1EC9 is attribute 0x1E with character 0xC9; the next cell shares the attribute, so no second
  // code follows. Character 0 prints as a space.
  const std::vector<std::vector<std::uint16_t>> rows = {{0x1EC9, 0x1ECD, 0x4F41}, {0x0700}};
  EXPECT_EQ(RenderCells(rows, true),
            "\x1b[93;44m\xe2\x95\x94\xe2\x95\x90\x1b[97;41m"
            "A\x1b[0m\n"
            "\x1b[37;40m \x1b[0m\n");
  EXPECT_EQ(RenderCells(rows, false),
            "\xe2\x95\x94\xe2\x95\x90"
            "A\n \n");
}

}  // namespace
}  // namespace qotmake
