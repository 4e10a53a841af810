// SPDX-License-Identifier: MIT
#include "platform/host/terminal_lines.h"

#include "platform/host/terminal_colours.h"
#include "platform/host/terminal_pen.h"

namespace host {
namespace {

// ECMA-48's colours, for colours asked for where the terminal's description
// has none (a pipe, an unknown TERM): the PC's 16 on the first 16.
TerminalStrings AnsiStrings() {
  TerminalStrings s;
  s.sgr0 = "\x1b[0m";
  // For colour 4 the first branch gives ESC[34m; for 12 the second takes 8 off and gives ESC[94m.
  // The background string works alike, with 44 and 104.
  s.setaf = "\x1b[%?%p1%{8}%<%t3%p1%d%e9%p1%{8}%-%d%;m";
  s.setab = "\x1b[%?%p1%{8}%<%t4%p1%d%e10%p1%{8}%-%d%;m";
  s.bold = "\x1b[1m";
  s.smul = "\x1b[4m";
  s.rev = "\x1b[7m";
  s.blink = "\x1b[5m";
  return s;
}

// The strings of `strings` that switch character sets, and no others.
TerminalStrings LineSetStrings(const TerminalStrings& strings) {
  TerminalStrings s;
  s.acsc = strings.acsc;
  s.smacs = strings.smacs;
  s.rmacs = strings.rmacs;
  s.enacs = strings.enacs;
  return s;
}

LineTerminal Terminal(TerminalStrings strings, std::optional<ColourModel> model,
                      const TerminalTraits& traits) {
  // Built before the return, whose first initializer moves `strings` away and would leave nothing
  // to read here.
  TerminalCharacters characters(traits.codeset, strings);
  return {std::move(strings), model, std::move(characters)};
}

}  // namespace

LineTerminal PrintingTerminal(ColourWhen when, bool outputIsTerminal, const TerminalTraits& traits) {
  if (when == ColourWhen::Always) {
    TerminalTraits colours = traits;
    colours.noColour = false;
    // Below 8 colours the ANSI strings replace the terminal's own; they have no `acsc`, so no
    // line-drawing set comes with them.
    if (colours.colours >= 8) return Terminal(traits.strings, ModelFor(colours), traits);
    return Terminal(AnsiStrings(), ColourModel::Colours16, traits);
  }
  // Empty strings go to the character table too, so it has no set to switch to either.
  if (!outputIsTerminal) return Terminal({}, std::nullopt, traits);
  if (when == ColourWhen::Never) return Terminal(LineSetStrings(traits.strings), std::nullopt, traits);
  return Terminal(traits.strings, ModelFor(traits), traits);
}

std::string RenderLines(const std::vector<std::vector<std::uint16_t>>& rows,
                        const LineTerminal& terminal) {
  std::string out;
  TerminalPen pen(terminal.strings, terminal.characters);
  // Without a model this value only fills the pen's argument: each cell keeps the default
  // CellStyle, whatever its attribute.
  const ColourModel model = terminal.model.value_or(ColourModel::Monochrome);
  for (const auto& row : rows) {
    for (const std::uint16_t cell : row) {
      // Cell 1E41h is attribute 1Eh with character 41h.
      const auto attribute = static_cast<std::uint8_t>(cell >> 8);
      const CellStyle style = terminal.model ? StyleForAttribute(attribute, model) : CellStyle{};
      pen.Draw(out, static_cast<std::uint8_t>(cell & 0xFF), style, model);
    }
    // Before the LF, so that no cell's style runs past its line; an empty row still gives its LF.
    pen.Lift(out);
    out += '\n';
  }
  return out;
}

}  // namespace host
