// SPDX-License-Identifier: MIT
#pragma once
// One quote as a source holds it: its lines' UTF-8 bytes, each line's source
// line number, and the way back from a byte of it to a line and column.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/diagnostic.h"

namespace qotmake {

/// One line of a quote: where its bytes stand in RawQuote::text and where it
/// stood in the source.
struct RawLine {
  std::size_t start = 0;  ///< offset of its first byte in RawQuote::text
  std::size_t size = 0;   ///< its bytes, no line end
  int line = 0;           ///< 1-based line number in the source
  int column = 1;         ///< 1-based source column of its first character
};

/// The most source bytes (line ends included) a quote may take; far more
/// than the 255 bytes it can be stored in, whatever blanks and overstrikes
/// it holds. A longer quote is refused without being held.
inline constexpr std::size_t MaxQuoteSourceBytes = 1 << 16;

/// One quote of a source: its lines between two "%" lines, their bytes one
/// after another in one buffer (kept when the quote is cleared for the next).
struct RawQuote {
  std::string text;             ///< every line's bytes, no line ends
  std::vector<RawLine> lines;   ///< of an oversized quote, its first line only (cut)
  std::size_t sourceBytes = 0;  ///< its bytes in the source, line ends included

  bool Oversized() const { return sourceBytes > MaxQuoteSourceBytes; }
  /// Line `index` (0-based) as written.
  std::string_view Line(std::size_t index) const {
    return std::string_view(text).substr(lines[index].start, lines[index].size);
  }
  /// Appends a line of `utf8` found at source line `number`, column `column`.
  void AddLine(std::string_view utf8, int number, int column = 1);
  /// Empties the quote, keeping its buffers.
  void Clear();

  /// The source place of the character whose first byte is `offset` in
  /// `text`: its line, and its column counted in characters (an invalid
  /// UTF-8 sequence counts as one). An offset at or past a line's end gives
  /// the column after its last character.
  SourceLocation Locate(const std::string& file, std::size_t offset) const;
  /// The place of line `index`'s first character.
  SourceLocation LineStart(const std::string& file, std::size_t index) const;
};

/// The bytes of the character, or of the invalid UTF-8 sequence, that opens
/// `utf8` (at least 1 when `utf8` is not empty): how far one source column goes.
std::size_t CharacterBytes(std::string_view utf8);

}  // namespace qotmake
