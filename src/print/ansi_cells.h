// SPDX-License-Identifier: MIT
#pragma once
// Screen cells (code page 437 character, PC colour attribute) printed on a
// terminal: UTF-8 glyphs, with the attribute as ANSI colour codes.

#include <cstdint>
#include <string>
#include <vector>

namespace qotmake {

/// The SGR parameters of a PC attribute: foreground 0..15 as 30-37/90-97,
/// background (bits 4..7) as 40-47/100-107; e.g. 1Eh gives "93;44".
std::string AttributeSgr(std::uint8_t attribute);

/// When show colours its output: always, never, or only on a terminal.
enum class ColourWhen { Auto, Always, Never };

/// Whether to colour: `Auto` colours only when the output is a terminal and
/// NO_COLOR (`noColor`, null when unset) is unset or empty.
bool UseColour(ColourWhen when, bool outputIsTerminal, const char* noColor);

/// Each row of `rows` (words: character in the low byte, attribute in the
/// high byte) as one line of glyphs ending in LF. With `colours`, every
/// change of attribute sets the colours and each line ends with a reset.
std::string RenderCells(const std::vector<std::vector<std::uint16_t>>& rows, bool colours);

}  // namespace qotmake
