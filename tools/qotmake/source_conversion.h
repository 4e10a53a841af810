// SPDX-License-Identifier: MIT
#pragma once
// Lines of source text (UTF-8) turned into code page 437 characters, each
// remembering the source character it came from, for diagnostics.

#include <cstdint>
#include <optional>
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
  bool suggestTranslit = false;    ///< each problem says what --translit would write
  std::string encoding = "UTF-8";  ///< the source's character set, for messages
  std::size_t transliterated = 0;  ///< source characters replaced by transliteration
  char32_t firstNoForm = 0;        ///< the first printable character with no form, if any
  std::vector<Diagnostic> problems;
};

/// The kinds of the conversion's problems, for summaries and for the hint.
inline constexpr const char* NoGlyph = "a character with no code page 437 form";
inline constexpr const char* ControlCharacter = "a control character";
/// "invalid UTF-8": the kind of a byte sequence `encoding` has no character for.
std::string UndecodableKind(const std::string& encoding);

/// What one source's conversion problems showed, for the hint after them.
struct ConversionFindings {
  bool undecodable = false;  ///< bytes that are no text in the source's character set
  bool noForm = false;       ///< printable characters with no code page 437 form
  char32_t example = 0;      ///< the first of those, when known
};

/// The one hint a source with problems gets after them, or nothing: a
/// source with undecodable bytes is probably in another character set (so
/// --encoding, never --translit, which would spell its misread bytes); a
/// valid one with DOS line ends (`dosLineEnds`) and characters without a code
/// page 437 form was probably written on DOS (--encoding=CP437, then
/// --translit); any other with such characters may be transliterated.
std::optional<std::string> ConversionHint(const ConversionFindings& findings, bool dosLineEnds,
                                          const std::string& encoding);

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

/// Converts a Title or Footer (`isFooter`) found at `where` (its problems
/// say what --translit writes when `suggestTranslit`) and checks what
/// the header line can hold: at most 70 characters, none of 0Dh and 1Ah
/// (they end the line) and, in a Title, no 02h (it would end the field).
/// Returns the shown bytes; throws Diagnostic at the offending column.
std::string ConvertTitle(std::string_view utf8, const SourceLocation& where, bool isFooter,
                         bool translit = false, bool suggestTranslit = false);

}  // namespace qotmake
