// SPDX-License-Identifier: MIT
// PC attributes to terminal looks, and the bytes that switch between looks.
#include "platform/host/terminal_colours.h"

#include <gtest/gtest.h>

#include <string>

#include "terminal_model.h"

namespace host {
namespace {

using testing::Describe;
using testing::ExpectedLook;

// Both palettes keep brightness in bit 3, but the PC has blue in bit 0 and red in bit 2, where the
// terminal has them the other way round. The mapping swaps those two bits: PC 1 (001b, blue)
// becomes 4, brown 6 (110b) becomes 3 (011b), and 14 becomes 11.
TEST(TerminalColourTest, PcColoursMapOntoTheTerminalsSixteen) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour)
    EXPECT_EQ(TerminalColourIndex(static_cast<std::uint8_t>(colour)), expected[colour]) << colour;
}

// A set colour bit gives AAh in its component and the bright half adds 55h to all three, so 8 is
// 555555h. By that rule 6 would be AAAA00h; its green is 55h instead. The exception stops there:
// 14 is the regular FFFF55h.
TEST(TerminalColourTest, VgaPaletteHasBrownAndTheBrightHalf) {
  EXPECT_EQ(VgaRgb(0), 0x000000u);
  EXPECT_EQ(VgaRgb(1), 0x0000AAu);
  EXPECT_EQ(VgaRgb(6), 0xAA5500u);  // brown, not dark yellow
  EXPECT_EQ(VgaRgb(7), 0xAAAAAAu);
  EXPECT_EQ(VgaRgb(8), 0x555555u);
  EXPECT_EQ(VgaRgb(14), 0xFFFF55u);
  EXPECT_EQ(VgaRgb(15), 0xFFFFFFu);
}

struct TerminalCase {
  const char* what;
  int colours;
  bool direct, noColour;
  ColourModel model;
};

// Every attribute on every kind of terminal, drawn after a cell of every
// attribute of a set that switches each style on (so a style that stays on
// into the next cell shows): the look on the terminal is the attribute's.
TEST(TerminalColourTest, EveryAttributeLooksAsItsBitsSayOnEveryKindOfTerminal) {
  // Refusing colour beats being able to show it: the NO_COLOR row has 256 colours and direct
  // colour and still ends up monochrome. Two colours count as none, and 256 without direct colour
  // are driven as 16.
  const TerminalCase terminals[] = {
      {"8 colours", 8, false, false, ColourModel::Colours8},
      {"16 colours", 16, false, false, ColourModel::Colours16},
      {"256 colours", 256, false, false, ColourModel::Colours16},
      {"direct colour", 256, true, false, ColourModel::Direct},
      {"NO_COLOR", 256, true, true, ColourModel::Monochrome},
      {"no colours", 0, false, false, ColourModel::Monochrome},
      {"2 colours", 2, false, false, ColourModel::Monochrome},
  };
  const int before[] = {0x00, 0x01, 0x07, 0x09, 0x0F, 0x70, 0x78, 0x87, 0x8F, 0x9E, 0xF0, 0xFF};
  const TerminalStrings strings = testing::XtermStrings();
  for (const TerminalCase& t : terminals) {
    SCOPED_TRACE(t.what);
    TerminalTraits traits;
    traits.known = true;
    traits.colours = t.colours;
    traits.direct = t.direct;
    traits.noColour = t.noColour;
    const ColourModel model = ModelFor(traits);
    ASSERT_EQ(model, t.model);
    for (const int first : before) {
      const CellStyle firstStyle = StyleForAttribute(static_cast<std::uint8_t>(first), model);
      for (int a = 0; a < 256; ++a) {
        const CellStyle style = StyleForAttribute(static_cast<std::uint8_t>(a), model);
        std::string out;
        // The pen is unknown before the first cell, so that change starts from a reset. The second
        // starts from the first cell's style and is the transition under test.
        AppendStyleChange(out, std::nullopt, firstStyle, model, strings);
        out += 'x';
        AppendStyleChange(out, firstStyle, style, model, strings);
        out += 'y';
        // A new terminal for each pair keeps a style left on by one pair out of the next. The y
        // lands in the second cell, the one compared.
        testing::TerminalModel terminal(2, 1);
        terminal.Apply(out);
        EXPECT_EQ(Describe(terminal.At(0, 1)), Describe(ExpectedLook(a, model)))
            << "attribute " << std::hex << a << " after " << first;
      }
    }
  }
}

// The rows below are filled in by position, so they depend on this field order.
struct MonochromeCase {
  std::uint8_t attribute;
  bool hidden, reverse, underline, bold, blink;
};

class MonochromeStyleTest : public ::testing::TestWithParam<MonochromeCase> {};

TEST_P(MonochromeStyleTest, FollowsTheMonochromeDisplay) {
  const MonochromeCase& c = GetParam();
  const CellStyle style = StyleForAttribute(c.attribute, ColourModel::Monochrome);
  EXPECT_TRUE(style.terminalDefault);
  EXPECT_EQ(style.hidden, c.hidden);
  EXPECT_EQ(style.reverse, c.reverse);
  EXPECT_EQ(style.underline, c.underline);
  EXPECT_EQ(style.bold, c.bold);
  EXPECT_EQ(style.blink, c.blink);
}

// What counts is the attribute AND 77h: 00h is hidden, 70h is reverse, and foreground 1 is
// underlined, even on background 7 (71h). Bit 3 adds bold and bit 7 blink, but not to a hidden
// cell, as 88h shows. Other colours fall back to normal text: 1Eh gives 16h, with bold from bit 3.
INSTANTIATE_TEST_SUITE_P(
    Attributes, MonochromeStyleTest,
    ::testing::Values(
        //            hidden reverse underline bold  blink
        MonochromeCase{0x00, true, false, false, false, false},
        MonochromeCase{0x88, true, false, false, false, false},  // AND 77h = 00h
        MonochromeCase{0x07, false, false, false, false, false},
        MonochromeCase{0x0F, false, false, false, true, false},
        MonochromeCase{0x01, false, false, true, false, false},
        MonochromeCase{0x09, false, false, true, true, false},
        MonochromeCase{0x71, false, false, true, false, false},  // AND 77h = 71h
        MonochromeCase{0x70, false, true, false, false, false},
        MonochromeCase{0xF0, false, true, false, false, true},
        MonochromeCase{0x78, false, true, false, true, false},
        MonochromeCase{0x87, false, false, false, false, true},
        MonochromeCase{0x1E, false, false, false, true, false}));

// Bit 7 counts as background brightness here, not as blink: 9Eh splits into foreground Eh (14) and
// background 9.
TEST(TerminalColourTest, ColourAttributesSplitIntoForeAndBrightBackground) {
  const CellStyle style = StyleForAttribute(0x9E, ColourModel::Colours16);
  EXPECT_FALSE(style.terminalDefault);
  EXPECT_EQ(style.fore, 14);
  EXPECT_EQ(style.back, 9);
  EXPECT_FALSE(style.blink);
  EXPECT_FALSE(style.bold);
}

// Foreground 14 goes out as bold plus colour 3, which is 6 with its red and blue bits swapped.
// Background 9 has no such substitute and loses its brightness: it is sent as 4, plain blue.
TEST(TerminalColourTest, EightColoursShowBrightForegroundsAsBold) {
  std::string out;
  AppendStyleChange(out, std::nullopt, StyleForAttribute(0x9E, ColourModel::Colours8),
                    ColourModel::Colours8, testing::XtermStrings());
  EXPECT_EQ(out, "\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[44m");
}

TEST(TerminalColourTest, StyleChangesSendOnlyWhatDiffers) {
  const TerminalStrings strings = testing::XtermStrings();
  const CellStyle yellowOnBlue = StyleForAttribute(0x1E, ColourModel::Colours16);
  const CellStyle whiteOnBlue = StyleForAttribute(0x1F, ColourModel::Colours16);
  std::string out;
  AppendStyleChange(out, std::nullopt, yellowOnBlue, ColourModel::Colours16, strings);
  EXPECT_EQ(out, "\x1b(B\x1b[m\x1b[93m\x1b[44m") << "an unknown pen starts from a reset";
  out.clear();
  AppendStyleChange(out, yellowOnBlue, yellowOnBlue, ColourModel::Colours16, strings);
  EXPECT_EQ(out, "");
  // The background is shared, so the new foreground is all that goes out: 15 stays 15 on the
  // terminal, sent as 90 + 7.
  AppendStyleChange(out, yellowOnBlue, whiteOnBlue, ColourModel::Colours16, strings);
  EXPECT_EQ(out, "\x1b[97m");
  out.clear();
  AppendStyleChange(out, whiteOnBlue, CellStyle{}, ColourModel::Colours16, strings);
  EXPECT_EQ(out, "\x1b(B\x1b[m") << "the terminal's own colours need a reset";
}

TEST(TerminalColourTest, SwitchingAnAttributeOffResetsAndSetsTheRestAgain) {
  const TerminalStrings strings = testing::XtermStrings();
  const CellStyle underlinedBold = StyleForAttribute(0x09, ColourModel::Monochrome);
  const CellStyle bold = StyleForAttribute(0x0F, ColourModel::Monochrome);
  std::string out;
  // Underline goes off through a full reset, which takes bold with it. Bold is in both styles and
  // still has to be sent again, or the cell would show in normal weight.
  AppendStyleChange(out, underlinedBold, bold, ColourModel::Monochrome, strings);
  EXPECT_EQ(out, "\x1b(B\x1b[m\x1b[1m");
}

}  // namespace
}  // namespace host
