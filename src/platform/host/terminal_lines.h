// SPDX-License-Identifier: MIT
#pragma once
// PC cells printed as lines of text for a terminal, a pipe or a file: the
// box's cells in the looks and characters the screen would give them, with
// no cursor movement, each line ending in the terminal's own style.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/terminal_capabilities.h"
#include "platform/host/terminal_characters.h"

namespace host {

/// What printed lines are written for.
struct LineTerminal {
  TerminalStrings strings;            ///< its control strings; empty ones are never sent
  std::optional<ColourModel> model;   ///< how attributes look; none: every cell plain
  TerminalCharacters characters;      ///< the bytes of each character
};

/// When printing colours its lines.
enum class ColourWhen { Auto, Always, Never };

/// The terminal `traits` describes as printing writes for it: with Auto, on
/// a terminal (`outputIsTerminal`), its colours as the box has them
/// (ModelFor); Never, or Auto elsewhere, no style at all; Always, the colours
/// of `traits` where it has any and the 16 ANSI colours where not, NO_COLOR
/// notwithstanding. The line-drawing set is used on a terminal only, or with
/// the colours of `traits`; a pipe or a file gets no escape sequence unless
/// Always.
LineTerminal PrintingTerminal(ColourWhen when, bool outputIsTerminal, const TerminalTraits& traits);

/// Each row of `rows` (words: character low, attribute high) as one line
/// ending in LF, drawn for `terminal`.
std::string RenderLines(const std::vector<std::vector<std::uint16_t>>& rows,
                        const LineTerminal& terminal);

}  // namespace host
