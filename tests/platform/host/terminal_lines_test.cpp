// SPDX-License-Identifier: MIT
// Printed lines: which terminal printing writes for, and the lines' bytes.
#include "platform/host/terminal_lines.h"

#include <gtest/gtest.h>

#include "terminal_model.h"

namespace host {
namespace {

using testing::XtermStrings;

// A negative count stands for a terminal without a description: `known` stays false, the strings
// stay empty and the colours become 0. Zero is a different case, a described terminal that has
// strings but no colours.
TerminalTraits Traits(int colours, bool noColour = false) {
  TerminalTraits traits;
  traits.known = colours >= 0;
  if (traits.known) traits.strings = XtermStrings();
  traits.colours = colours < 0 ? 0 : colours;
  traits.noColour = noColour;
  return traits;
}

// Attribute 1Eh is yellow on blue: PC colour 14 becomes terminal colour 11, so SGR 93, and PC blue
// 1 becomes 4, so SGR 44. 4Fh is white on red, 97 and 41. The second row's byte 00h must print as
// a space.
const std::vector<std::vector<std::uint16_t>> Rows = {{0x1EC9, 0x1ECD, 0x4F41}, {0x0700}};

// The colour model and the sequences each choice prints with: the box's model
// on a terminal, none into a pipe, and for --color=always the terminal's
// colours where it has them, 16 otherwise.
TEST(PrintingTerminal, ColoursFollowWhereTheLinesGoAndWhatTheTerminalHas) {
  struct Case {
    const char* what;
    ColourWhen when;
    bool terminal;
    TerminalTraits traits;
    // Empty when lines go out without attributes. An unknown TERM gives the same bytes under Auto
    // but still has the model Monochrome, so the bytes alone can't tell the two apart.
    std::optional<ColourModel> model;
    const char* firstRow;
  };
  // With 8 colours bold supplies the brightness, and as both attributes are bright it is sent
  // once. In monochrome both come out as plain bold, so nothing is sent between them.
  const Case cases[] = {
      {"auto, 256 colours", ColourWhen::Auto, true, Traits(256), ColourModel::Colours16,
       "\x1b(B\x1b[m\x1b[93m\x1b[44m╔═\x1b[97m\x1b[41mA\x1b(B\x1b[m"},
      {"auto, 8 colours", ColourWhen::Auto, true, Traits(8), ColourModel::Colours8,
       "\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[44m╔═\x1b[37m\x1b[41mA\x1b(B\x1b[m"},
      {"auto, NO_COLOR", ColourWhen::Auto, true, Traits(256, true), ColourModel::Monochrome,
       "\x1b(B\x1b[m\x1b[1m╔═A\x1b(B\x1b[m"},
      {"auto, no colours", ColourWhen::Auto, true, Traits(0), ColourModel::Monochrome,
       "\x1b(B\x1b[m\x1b[1m╔═A\x1b(B\x1b[m"},
      {"auto, unknown TERM", ColourWhen::Auto, true, Traits(-1), ColourModel::Monochrome, "╔═A"},
      {"auto into a pipe", ColourWhen::Auto, false, Traits(256), std::nullopt, "╔═A"},
      {"never", ColourWhen::Never, true, Traits(256), std::nullopt, "╔═A"},
      {"always into a pipe, 8 colours", ColourWhen::Always, false, Traits(8), ColourModel::Colours8,
       "\x1b(B\x1b[m\x1b[1m\x1b[33m\x1b[44m╔═\x1b[37m\x1b[41mA\x1b(B\x1b[m"},
      {"always, NO_COLOR", ColourWhen::Always, false, Traits(256, true), ColourModel::Colours16,
       "\x1b(B\x1b[m\x1b[93m\x1b[44m╔═\x1b[97m\x1b[41mA\x1b(B\x1b[m"},
      {"always, no colours", ColourWhen::Always, true, Traits(0), ColourModel::Colours16,
       "\x1b[0m\x1b[93m\x1b[44m╔═\x1b[97m\x1b[41mA\x1b[0m"},
      {"always, unknown TERM", ColourWhen::Always, false, Traits(-1), ColourModel::Colours16,
       "\x1b[0m\x1b[93m\x1b[44m╔═\x1b[97m\x1b[41mA\x1b[0m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const LineTerminal terminal = PrintingTerminal(c.when, c.terminal, c.traits);
    EXPECT_EQ(terminal.model, c.model);
    const std::string text = RenderLines(Rows, terminal);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.firstRow);
  }
}

TEST(RenderLines, SetsColoursOnlyWhenTheyChangeAndEndsEachLineInTheTerminalsOwn) {
  const LineTerminal terminal = PrintingTerminal(ColourWhen::Auto, true, Traits(16));
  // The second row starts without a reset because the first ended with one, but its colours are
  // set anew.
  EXPECT_EQ(RenderLines(Rows, terminal),
            "\x1b(B\x1b[m\x1b[93m\x1b[44m╔═\x1b[97m\x1b[41mA\x1b(B\x1b[m\n"
            "\x1b[37m\x1b[40m \x1b(B\x1b[m\n");
  EXPECT_EQ(RenderLines(Rows, LineTerminal{}), "╔═A\n \n");
}

}  // namespace
}  // namespace host
