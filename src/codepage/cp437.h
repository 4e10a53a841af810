// SPDX-License-Identifier: MIT
#pragma once
// Code page 437, the PC's character set, and its Unicode glyphs. One table
// serves the terminal renderer, the console writer and the quote file tool.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace codepage {

/// The glyph that shows byte `b` on a PC screen; 00h gives a space, 01h..1Fh
/// the pictographs, 7Fh the house. Never a control character.
char32_t Cp437ToUnicode(std::uint8_t b);

/// The code page 437 byte whose glyph is `c`, if there is one. Control
/// characters (below 20h, 7Fh) map to nothing; printable ASCII to itself.
std::optional<std::uint8_t> UnicodeToCp437(char32_t c);

/// Appends the UTF-8 form of `c` to `out`.
void AppendUtf8(std::string& out, char32_t c);

/// The glyphs of `bytes` as UTF-8, one glyph per byte.
std::string Cp437ToUtf8(std::string_view bytes);

/// Decodes one UTF-8 character from the front of `text`. On success returns
/// the code point and sets `length` to the bytes used; an invalid or cut
/// sequence gives nullopt with `length` 1.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length);

}  // namespace codepage
