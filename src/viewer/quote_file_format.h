// SPDX-License-Identifier: MIT
#pragma once
// The layout constants of a quote file, shared by the viewer that reads them
// and the quote file tool that writes them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qot {

/// The first four bytes of every quote file.
inline constexpr std::array<std::uint8_t, 4> QuoteSignature = {0x03, 0x51, 0x9C, 0x54};

/// How the tools on the host word a file that fails the signature test: the
/// viewer takes a file of 4 bytes or less, or one not opening with
/// QuoteSignature, for no quote file at all.
inline constexpr const char* NotAQuoteFile =
    "not a quote file: the viewer needs more than 4 bytes opening with 03h 51h 9Ch 54h";

/// Separates the header's fields and a quote's display lines.
inline constexpr std::uint8_t FieldSeparator = 0x02;

/// Stored byte = shown byte - ScrambleOffset (mod 256); shown = stored + offset.
/// With FEh every shown byte but 00h, 0Bh and 18h can be stored (their stored
/// forms are the separator, a carriage return and Ctrl-Z), and 08h cannot
/// begin a line (its stored form, a line feed, belongs to the line end before).
inline constexpr std::uint8_t ScrambleOffset = 0xFE;

inline constexpr std::uint8_t CarriageReturn = 0x0D;
inline constexpr std::uint8_t LineFeed = 0x0A;
inline constexpr std::uint8_t EndOfText = 0x1A;  ///< Ctrl-Z ends a file's text

/// Limits of the layout.
inline constexpr std::size_t MaxLineLength = 255;  ///< a text line of the file
inline constexpr std::size_t MaxTitleLength = 70;  ///< Title and Footer
inline constexpr std::size_t MaxDisplayLineLength = 70;
inline constexpr std::size_t MaxDisplayLines = 10;  ///< what a writer may store

inline constexpr std::uint8_t Scramble(std::uint8_t shown) {
  return static_cast<std::uint8_t>(shown - ScrambleOffset);
}
inline constexpr std::uint8_t Unscramble(std::uint8_t stored) {
  return static_cast<std::uint8_t>(stored + ScrambleOffset);
}

/// Takes the next display line of a stored quote line off the front of
/// `rest` into `line` (stored bytes, uncut): the text in front of the next
/// separator, which goes with it. False when `rest` is empty, so a
/// separator at the very end adds no line and an empty quote has none.
inline constexpr bool TakeDisplayLine(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const std::size_t cut = rest.find(static_cast<char>(FieldSeparator));
  line = rest.substr(0, cut);
  rest.remove_prefix(cut == rest.npos ? rest.size() : cut + 1);
  return true;
}

}  // namespace qot
