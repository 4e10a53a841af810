#pragma once
// One line of source text (UTF-8) turned into code page 437 characters, each
// remembering the source column it came from, for diagnostics.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "input_error.h"

namespace qotmake {

/// A shown character (a code page 437 byte) and the 1-based source line
/// and column it came from.
struct Cell {
  std::uint8_t shown = 0;
  int column = 0;
  int line = 0;
};

/// A display line in the making; `where` is its source line, column 1.
struct TextLine {
  std::vector<Cell> cells;
  SourceLocation where;

  std::string Shown() const;
  /// The location of cell `index` (0-based); the column after the text when past the end.
  SourceLocation At(std::size_t index) const;
};

/// Tab stops of the source, every 8 display columns.
inline constexpr int TabWidth = 8;

/// How a conversion went: what it was asked, what it replaced, what it could not do.
struct Conversion {
  bool translit = false;           ///< transliterate characters with no code page 437 form
  std::size_t transliterated = 0;  ///< source characters replaced by transliteration
  std::vector<InputError> problems;
};

/// Converts `utf8` (one line, no line end) to code page 437: the text is
/// composed (NFC) first; characters with a glyph map to it, typographic ones
/// without (curly quotes, dashes, ellipsis, special spaces) to their plain
/// forms, tabs expand to the next stop, and backspaces strike over (letters
/// win over underscores). With `translit` other characters are
/// transliterated ("?" at worst); without it each is a problem at its column
/// and shows as "?", as does invalid UTF-8 (the first in the line).
TextLine ConvertLine(std::string_view utf8, const SourceLocation& where, Conversion& conversion);

/// As above without transliteration; throws the first problem as InputError.
TextLine ConvertLine(std::string_view utf8, const SourceLocation& where);

/// Drops spaces at the end of `line`.
void TrimTrailingSpaces(TextLine& line);

/// Converts a Title or Footer and checks what the header line can hold: at
/// most 70 characters, none of 0Dh and 1Ah (they end the line) and, in a
/// Title, no 02h (it would end the field). `what` names it in messages.
/// Returns the shown bytes; throws InputError at the offending column.
std::string ConvertTitle(std::string_view utf8, const SourceLocation& where, bool isFooter,
                         bool translit = false);

}  // namespace qotmake
