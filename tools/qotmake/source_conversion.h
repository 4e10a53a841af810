// SPDX-License-Identifier: MIT
#pragma once
// Lines of source text (UTF-8) turned into code page 437 characters, each
// remembering the source character it came from, for diagnostics.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/diagnostic.h"
#include "text/display_text.h"
#include "text/raw_quote.h"

namespace qotmake {

/// Tab stops of the source, every 8 display columns.
inline constexpr int TabWidth = 8;

/// How a conversion went: what it was asked, what it replaced, what it could not do.
struct Conversion {
  bool translit = false;           ///< transliterate characters with no code page 437 form
  std::size_t transliterated = 0;  ///< source characters replaced by transliteration
  std::vector<Diagnostic> problems;
};

/// Converts line `index` of `quote` to code page 437 and appends it to
/// `out` as a display line: the text is composed (NFC) first; characters
/// with a glyph map to it, typographic ones without (curly quotes, dashes,
/// ellipsis, special spaces) to their plain forms, tabs expand to the next
/// stop, and backspaces strike over (letters win over underscores). With
/// `translit` other characters are transliterated ("?" at worst); without it
/// each is a problem at its column and shows as "?", as does invalid UTF-8
/// (the first in the line). `file` names the source in problems.
void ConvertLine(const RawQuote& quote, std::size_t index, const std::string& file,
                 Conversion& conversion, DisplayText& out);

/// Every line of `quote` converted as by ConvertLine into `out` (emptied
/// first), the spaces ending each line dropped.
void ConvertQuote(const RawQuote& quote, const std::string& file, Conversion& conversion,
                  DisplayText& out);

/// Converts a Title or Footer (`isFooter`) found at `where` and checks what
/// the header line can hold: at most 70 characters, none of 0Dh and 1Ah
/// (they end the line) and, in a Title, no 02h (it would end the field).
/// Returns the shown bytes; throws Diagnostic at the offending column.
std::string ConvertTitle(std::string_view utf8, const SourceLocation& where, bool isFooter,
                         bool translit = false);

}  // namespace qotmake
