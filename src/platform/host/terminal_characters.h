// SPDX-License-Identifier: MIT
#pragma once
// The bytes that show each code page 437 character on the terminal: UTF-8
// in a UTF-8 locale; in any other, the frame's lines in the terminal's
// line-drawing set (ASCII where it has none) and every other character in
// the locale's own character set as one byte, or a replacement where that
// lacks it or takes more bytes (and columns) for it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/host/terminal_capabilities.h"

namespace host {

/// What a character set lacks shows as this.
inline constexpr char ReplacementCharacter = '?';

/// One character as the terminal takes it.
struct Glyph {
  std::array<char, 7> bytes{};
  std::uint8_t length = 0;
  bool alternate = false;  ///< sent inside the line-drawing set (smacs ... rmacs)
  std::string_view View() const { return {bytes.data(), length}; }
};

class TerminalCharacters {
 public:
  /// UTF-8.
  TerminalCharacters() : TerminalCharacters("UTF-8", TerminalStrings{}) {}

  /// For the locale's character set `codeset` (as nl_langinfo(CODESET)
  /// names it; empty is UTF-8) on a terminal whose line-drawing set
  /// `strings` describes (acsc, smacs, rmacs; empty ones: none).
  TerminalCharacters(std::string_view codeset, const TerminalStrings& strings);

  /// The glyph of code page 437 byte `character`.
  const Glyph& Of(std::uint8_t character) const { return glyphs_[character]; }

 private:
  std::array<Glyph, 256> glyphs_{};
};

/// True when `codeset` names UTF-8 (any case, with or without the hyphen),
/// or is empty.
bool IsUtf8Codeset(std::string_view codeset);

/// The character set of LC_CTYPE as the environment (LC_ALL, LC_CTYPE, LANG)
/// sets it, e.g. "UTF-8" or "ANSI_X3.4-1968"; the program's own locale is
/// left as it was.
std::string LocaleCodeset();

/// LocaleCodeset() as read at the first call, the same for the whole run.
const std::string& HostCodeset();

}  // namespace host
