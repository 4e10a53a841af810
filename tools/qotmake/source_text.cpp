#include "source_text.h"

#include <array>
#include <cstdio>
#include <optional>

#include "codepage/cp437.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

struct Substitution {
  char32_t from;
  std::string_view to;  // ASCII, or empty to drop the character
};

// Typographic characters that code page 437 has no glyph for, and the plain
// text a typewriter would use. Only consulted when the code page has no glyph.
constexpr std::array<Substitution, 31> kSubstitutions = {{
    {U'\u2018', "'"},   {U'\u2019', "'"},   {U'\u201A', "'"},   {U'\u201B', "'"},
    {U'\u2032', "'"},   {U'\u00B4', "'"},   {U'\u201C', "\""},  {U'\u201D', "\""},
    {U'\u201E', "\""},  {U'\u201F', "\""},  {U'\u2033', "\""},  {U'\u2010', "-"},
    {U'\u2011', "-"},   {U'\u2012', "-"},   {U'\u2013', "-"},   {U'\u2014', "-"},
    {U'\u2015', "-"},   {U'\u2212', "-"},   {U'\u2026', "..."}, {U'\u2002', " "},
    {U'\u2003', " "},   {U'\u2009', " "},   {U'\u200A', " "},   {U'\u202F', " "},
    {U'\u2007', " "},   {U'\u2039', "<"},   {U'\u203A', ">"},   {U'\u2122', "(TM)"},
    {U'\u00A9', "(c)"}, {U'\u00AE', "(R)"}, {U'\u00AD', ""},
}};

std::optional<std::string_view> Substitute(char32_t c) {
  for (const Substitution& s : kSubstitutions) {
    if (s.from == c) return s.to;
  }
  return std::nullopt;
}

std::string CodePointName(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

std::string Describe(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
    return "control character " + CodePointName(c);
  std::string glyph;
  codepage::AppendUtf8(glyph, c);
  return "'" + glyph + "' (" + CodePointName(c) + ")";
}

constexpr const char* kNoGlyph = "a character with no code page 437 form";

}  // namespace

std::string TextLine::Shown() const {
  std::string out;
  out.reserve(cells.size());
  for (const Cell& cell : cells) out.push_back(static_cast<char>(cell.shown));
  return out;
}

SourceLocation TextLine::At(std::size_t index) const {
  SourceLocation at = where;
  if (index < cells.size()) {
    at.column = cells[index].column;
  } else {
    at.column = cells.empty() ? where.column : cells.back().column + 1;
  }
  return at;
}

TextLine ConvertLine(std::string_view utf8, const SourceLocation& where) {
  TextLine line;
  const int firstColumn = where.column > 0 ? where.column : 1;
  line.where = where;
  line.where.column = firstColumn;
  // Backspaces move `cursor` back over cells, as on a printing terminal: the
  // next characters strike over them (underline and bold in old texts).
  std::size_t cursor = 0;
  const auto put = [&line, &cursor](std::uint8_t shown, int column) {
    if (cursor == line.cells.size()) {
      line.cells.push_back({shown, column});
    } else if (shown != '_') {  // an underline adds nothing to a letter
      line.cells[cursor] = {shown, column};
    }
    ++cursor;
  };
  int column = firstColumn - 1;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    ++column;
    std::size_t length = 1;
    const auto decoded = codepage::DecodeUtf8(utf8.substr(pos), length);
    SourceLocation at = where;
    at.column = column;
    if (!decoded) throw InputError(at, "invalid UTF-8 byte sequence", "invalid UTF-8");
    pos += length;
    const char32_t c = *decoded;
    if (c == U'\b' && cursor > 0) {
      --cursor;
    } else if (c == U'\t') {
      cursor = line.cells.size();
      do {
        put(' ', column);
      } while (line.cells.size() % TabWidth != 0);
    } else if (c == U'\uFEFF' && pos == length) {
      // a byte order mark opening the text
    } else if (const auto glyph = codepage::UnicodeToCp437(c)) {
      put(*glyph, column);
    } else if (const auto plain = Substitute(c)) {
      for (char p : *plain) put(static_cast<std::uint8_t>(p), column);
    } else {
      throw InputError(at, Describe(c) + " has no code page 437 form", kNoGlyph);
    }
  }
  return line;
}

void TrimTrailingSpaces(TextLine& line) {
  while (!line.cells.empty() && line.cells.back().shown == ' ') line.cells.pop_back();
}

std::string ConvertTitle(std::string_view utf8, const SourceLocation& where, bool isFooter) {
  const TextLine line = ConvertLine(utf8, where);
  const char* what = isFooter ? "footer" : "title";
  for (std::size_t i = 0; i < line.cells.size(); ++i) {
    const std::uint8_t b = line.cells[i].shown;
    const bool endsLine = b == qot::CarriageReturn || b == qot::EndOfText;
    if (endsLine || (!isFooter && b == qot::FieldSeparator)) {
      std::string glyph;
      codepage::AppendUtf8(glyph, codepage::Cp437ToUnicode(b));
      throw InputError(line.At(i), std::string("'") + glyph + "' cannot be stored in the " + what +
                                       (endsLine ? ": its byte ends the header line"
                                                 : ": its byte separates the header fields"));
    }
  }
  if (line.cells.size() > qot::MaxTitleLength) {
    throw InputError(line.At(qot::MaxTitleLength),
                     std::string("the ") + what + " is " + std::to_string(line.cells.size()) +
                         " characters long; at most " + std::to_string(qot::MaxTitleLength) +
                         " fit");
  }
  return line.Shown();
}

}  // namespace qotmake
