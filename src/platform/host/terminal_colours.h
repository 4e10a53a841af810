// SPDX-License-Identifier: MIT
#pragma once
// How a PC text attribute looks on the terminal, and the bytes that switch
// the terminal's drawing style from one look to another.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host/terminal_capabilities.h"

namespace host {

/// The look of one cell on the terminal.
struct CellStyle {
  bool terminalDefault = true;  ///< the terminal's own colours (no colour sent)
  std::uint8_t fore = 7;        ///< PC colour 0..15, used when not terminalDefault
  std::uint8_t back = 0;        ///< PC colour 0..15, used when not terminalDefault
  bool bold = false, underline = false, reverse = false, blink = false;
  bool hidden = false;  ///< the character is not shown (drawn as a space)
  constexpr bool operator==(const CellStyle&) const = default;
};

/// The look of `attribute` under `model`. Colour models: foreground = low
/// nibble, background = high nibble (bit 7 a bright background, never blink).
/// Monochrome: AND 77h = 00h hidden, = 70h reverse; AND 07h = 01h underline;
/// bit 3 bold; bit 7 blink; always in the terminal's own colours.
CellStyle StyleForAttribute(std::uint8_t attribute, ColourModel model);

/// The terminal's colour number for PC colour 0..15 (the PC counts blue as
/// 1, the terminal red); `colour` out of range is taken modulo 16.
int TerminalColourIndex(std::uint8_t colour);

/// The VGA palette's 24-bit value (0xRRGGBB) of PC colour 0..15 (modulo 16).
std::uint32_t VgaRgb(std::uint8_t colour);

/// Appends to `out` the bytes that switch the terminal from `from` (nullopt:
/// not known) to `to`; true when they start with sgr0.
bool AppendStyleChange(std::string& out, const std::optional<CellStyle>& from, const CellStyle& to,
                       ColourModel model, const TerminalStrings& strings);

}  // namespace host
