// SPDX-License-Identifier: MIT
// One screen drawn for every kind of terminal and locale, as the box draws
// it (cursor addressing) and as it is printed (lines): the terminal's own
// terminfo description decides the escapes and colours, the locale's
// character set the bytes of every character.
#include <gtest/gtest.h>
#include <term.h>

#include <array>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "codepage/cp437.h"
#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_lines.h"
#include "platform/host/terminal_renderer.h"
#include "terminal_model.h"

namespace host {
namespace {

using testing::Describe;
using testing::ExpectedLook;
using testing::ModelCell;
using testing::ModelText;
using testing::TerminalModel;

constexpr int Top = 3, Left = 10, Width = 24, Height = 6;

// Line-drawing bytes and the single line and the ASCII that stand for them
// outside UTF-8.
struct LineCell {
  std::uint8_t byte;
  char32_t single;
  char ascii;
};
constexpr LineCell Lines[] = {
    {0xC9, U'┌', '+'}, {0xCD, U'─', '-'}, {0xBB, U'┐', '+'}, {0xBA, U'│', '|'}, {0xC8, U'└', '+'},
    {0xBC, U'┘', '+'}, {0xC4, U'─', '-'}, {0xB3, U'│', '|'}, {0xDA, U'┌', '+'}, {0xCE, U'┼', '+'},
};

// A framed box in yellow on blue with text in white on blue: accented
// letters, a character no 8-bit set has (the arrow at 1Bh, the byte of
// ESC) and a cell of each kind of attribute.
std::array<std::uint16_t, ScreenColumns * ScreenRows> Screen() {
  std::array<std::uint16_t, ScreenColumns * ScreenRows> cells;
  cells.fill(0x0720);
  const auto put = [&](int row, int column, std::uint16_t word) {
    cells[(Top + row) * ScreenColumns + Left + column] = word;
  };
  for (int row = 0; row < Height; ++row)
    for (int column = 0; column < Width; ++column) {
      const bool top = row == 0, bottom = row == Height - 1;
      const bool side = column == 0 || column == Width - 1;
      std::uint8_t byte = ' ';
      if (top || bottom) byte = side ? (top ? (column == 0 ? 0xC9 : 0xBB) : (column == 0 ? 0xC8 : 0xBC)) : 0xCD;
      else if (side) byte = 0xBA;
      put(row, column, static_cast<std::uint16_t>(((top || bottom || side) ? 0x1E00 : 0x1F00) | byte));
    }
  const std::string text = "Caf\x82 na\xA4ve \x1B \x9C";
  for (std::size_t i = 0; i < text.size(); ++i)
    put(1, 2 + static_cast<int>(i), static_cast<std::uint16_t>(0x1F00 | static_cast<std::uint8_t>(text[i])));
  const std::uint16_t samples[] = {0x7052, 0x0155, 0x0048, 0x9E42, 0x8F4B, 0x0F57, 0x1BC4, 0x1BB3, 0x1BDA, 0x1BCE};
  for (std::size_t i = 0; i < std::size(samples); ++i) put(3, 2 + static_cast<int>(i), samples[i]);
  return cells;
}

// The character a terminal of locale set `codeset` (with or without a
// line-drawing set) should show for `byte`.
char32_t ExpectedGlyph(std::uint8_t byte, const std::string& codeset, bool lineSet) {
  const char32_t glyph = codepage::Cp437ToUnicode(byte);
  if (codeset == "UTF-8") return glyph;
  for (const LineCell& line : Lines)
    if (line.byte == byte) return lineSet ? line.single : char32_t(line.ascii);
  const char32_t last = codeset == "ISO-8859-1" ? 0xFF : 0x7E;
  return (glyph >= 0x20 && glyph < 0x7F) || (glyph >= 0xA0 && glyph <= last) ? glyph : U'?';
}

struct Locale {
  const char* name;
  const char* codeset;  ///< what nl_langinfo(CODESET) says in it
};
constexpr Locale Locales[] = {
    {"C.UTF-8", "UTF-8"},
    {"C", "ANSI_X3.4-1968"},
    {"POSIX", "ANSI_X3.4-1968"},
    {"en_US.ISO-8859-1", "ISO-8859-1"},
};

struct Drawn {
  const char* form;
  std::string bytes;
  TerminalModel model;
};

// A terminal type, and whether the environment announces direct colour for
// it (COLORTERM=truecolor), as the program reads the two.
struct Kind {
  const char* term;
  bool direct;
};

/// How a failed case names its kind.
void PrintTo(const Kind& kind, std::ostream* out) {
  *out << "TERM=" << (*kind.term ? kind.term : "(unset)") << (kind.direct ? " COLORTERM=truecolor" : "");
}

class TerminalKinds : public ::testing::TestWithParam<Kind> {
 protected:
  // Each case reads another description; the one read before (the program's
  // own, when another test has read it) is current again afterwards.
  void SetUp() override { before_ = cur_term; }
  void TearDown() override {
    if (cur_term != before_) del_curterm(cur_term);
    set_curterm(before_);
  }

 private:
  TERMINAL* before_ = nullptr;
};

// The box's drawing on a terminal of the full screen's size.
std::string Live(const TerminalTraits& traits, ColourModel model) {
  const auto cells = Screen();
  ScreenRenderer renderer(traits.strings, DrawingSurface::OwnScreen,
                          TerminalCharacters(traits.codeset, traits.strings));
  renderer.Reset(ScreenColumns, ScreenRows);
  ScreenView view;
  view.cells = cells.data();
  view.model = model;
  std::string out;
  renderer.Render(view, out);
  return out;
}

// The box's rows printed.
std::string Printed(const LineTerminal& terminal) {
  const auto cells = Screen();
  std::vector<std::vector<std::uint16_t>> rows;
  for (int row = 0; row < Height; ++row) {
    const auto* start = cells.data() + (Top + row) * ScreenColumns + Left;
    rows.emplace_back(start, start + Width);
  }
  return RenderLines(rows, terminal);
}

// The printed lines shown from the model's first row and column, each line
// placed where the previous ended (a terminal's carriage return and line feed).
TerminalModel ShowPrinted(const std::string& text, ModelText encoding) {
  TerminalModel model(ScreenColumns, ScreenRows, encoding);
  std::size_t start = 0;
  for (int row = Top; start < text.size(); ++row) {
    const std::size_t end = text.find('\n', start);
    model.Apply("\x1b[" + std::to_string(row + 1) + ";" + std::to_string(Left + 1) + "H");
    model.Apply(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  return model;
}

TEST_P(TerminalKinds, EveryLocaleAndBothFormsFollowTheDescription) {
  const Kind kind = GetParam();
  TerminalTraits described = DescribeTerminal(kind.term);
  described.direct = described.direct || (kind.direct && described.colours >= 8);
  for (const Locale& locale : Locales) {
    SCOPED_TRACE(std::string("TERM=") + (*kind.term ? kind.term : "(unset)") + (kind.direct ? " direct" : "") +
                 " LC_ALL=" + locale.name);
    TerminalTraits traits = described;
    traits.codeset = locale.codeset;
    const TerminalStrings& s = traits.strings;
    const bool styled = traits.known && !s.sgr0.empty();
    const bool lineSet = !s.acsc.empty() && !s.smacs.empty() && !s.rmacs.empty();
    const ColourModel colours = ModelFor(traits);
    if (kind.direct) {
      ASSERT_EQ(colours, ColourModel::Direct) << "the direct row draws in direct colour";
    }
    const bool utf8 = std::string(locale.codeset) == "UTF-8";
    const ModelText encoding = utf8 ? ModelText::Utf8 : ModelText::Latin1;

    const LineTerminal printing = PrintingTerminal(ColourWhen::Auto, true, traits);
    ASSERT_EQ(printing.model, colours) << "printing takes the box's colour model";
    std::vector<Drawn> drawn;
    drawn.push_back({"live", Live(traits, colours), TerminalModel(ScreenColumns, ScreenRows, encoding)});
    drawn.back().model.Apply(drawn.back().bytes);
    const std::string printed = Printed(printing);
    drawn.push_back({"printed", printed, ShowPrinted(printed, encoding)});

    for (const Drawn& d : drawn) {
      SCOPED_TRACE(d.form);
      for (const char c : d.bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (!traits.known || s.sgr0.empty()) {
          EXPECT_TRUE(b >= 0x20 || b == '\n') << "a control byte where the description has none: " << int{b};
        }
        if (std::string(locale.codeset) == "ANSI_X3.4-1968") {
          EXPECT_LT(b, 0x80) << "a byte above 7Fh in ASCII";
        }
      }
      // Without cursor addressing the live cells cannot be placed.
      if (d.form == std::string("live") && s.cup.empty()) continue;
      EXPECT_EQ(d.model.ControlBytesShown(), 0);
      EXPECT_FALSE(d.model.LineDrawing()) << "the terminal is left in the line-drawing set";
      const auto cells = Screen();
      for (int row = 0; row < Height; ++row)
        for (int column = 0; column < Width; ++column) {
          const std::uint16_t word = cells[(Top + row) * ScreenColumns + Left + column];
          const auto attribute = static_cast<std::uint8_t>(word >> 8);
          ModelCell want = styled ? ExpectedLook(attribute, colours) : ModelCell{};
          const bool hidden = colours == ColourModel::Monochrome && (attribute & 0x77) == 0;
          want.glyph = hidden ? U' ' : ExpectedGlyph(static_cast<std::uint8_t>(word & 0xFF), locale.codeset, lineSet);
          const ModelCell& got = d.model.At(Top + row, Left + column);
          EXPECT_EQ(Describe(got), Describe(want)) << "row " << row << " column " << column;
          EXPECT_EQ(got.glyph, want.glyph) << "row " << row << " column " << column;
        }
    }
  }
}

std::string CaseName(const ::testing::TestParamInfo<Kind>& kind) {
  std::string name = *kind.param.term ? kind.param.term : "unset";
  if (kind.param.direct) name += "_direct";
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Terminfo, TerminalKinds,
                         ::testing::Values(Kind{"xterm-256color", false}, Kind{"xterm-256color", true},
                                           Kind{"xterm", false}, Kind{"linux", false}, Kind{"vt100", false},
                                           Kind{"vt220", false}, Kind{"dumb", false}, Kind{"", false}),
                         CaseName);

}  // namespace
}  // namespace host
