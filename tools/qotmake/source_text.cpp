#include "source_text.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

#include "codepage/cp437.h"
#include "unicode_text.h"
#include "viewer/quote_file_format.h"

namespace qotmake {
namespace {

struct Substitution {
  char32_t from;
  std::string_view to;  // ASCII, or empty to drop the character
};

// Typographic characters that code page 437 has no glyph for, and the plain
// text a typewriter would use. Only consulted when the code page has no glyph.
constexpr std::array<Substitution, 31> Substitutions = {{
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
  for (const Substitution& s : Substitutions) {
    if (s.from == c) return s.to;
  }
  return std::nullopt;
}

std::string CodePointName(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  const std::string name = CharacterName(c);
  return name.empty() || name.front() == '<' ? text : std::string(text) + ' ' + name;
}

std::string Describe(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
    return "control character " + CodePointName(c);
  std::string glyph;
  codepage::AppendUtf8(glyph, c);
  return "'" + glyph + "' (" + CodePointName(c) + ")";
}

// The code page 437 bytes a character becomes without transliteration:
// its glyph or its plain typographic form; nullopt when it has neither.
std::optional<std::string> Plain(char32_t c) {
  if (const auto glyph = codepage::UnicodeToCp437(c))
    return std::string(1, static_cast<char>(*glyph));
  if (const auto plain = Substitute(c)) return std::string(*plain);
  return std::nullopt;
}

// What transliteration makes of `run`, in shown bytes; "?" for what it cannot spell.
std::string TransliteratedBytes(std::u32string_view run) {
  std::string bytes;
  for (char32_t c : Transliterate(run)) bytes += Plain(c).value_or("?");
  return bytes;
}

std::string NoFormMessage(char32_t c) {
  std::string message = Describe(c) + " has no code page 437 form";
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) return message;
  return message + "; --translit writes it as \"" +
         codepage::Cp437ToUtf8(TransliteratedBytes(std::u32string(1, c))) + "\"";
}

// The characters of `utf8` with their columns into `chars`; invalid UTF-8
// is a problem (the first of the line) and its bytes are left out.
void Decode(std::string_view utf8, const SourceLocation& where, Conversion& conversion,
            std::vector<SourceChar>& chars) {
  chars.clear();
  chars.reserve(utf8.size());
  int column = where.column - 1;
  bool reported = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    ++column;
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {
      chars.push_back({byte, column});
      ++pos;
      continue;
    }
    std::size_t length = 1;
    const auto decoded = codepage::DecodeUtf8(utf8.substr(pos), length);
    pos += length;
    if (decoded) {
      chars.push_back({*decoded, column});
    } else if (!reported) {
      reported = true;
      SourceLocation at = where;
      at.column = column;
      conversion.problems.emplace_back(at, "invalid UTF-8 byte sequence", "invalid UTF-8");
    }
  }
}

constexpr const char* NoGlyph = "a character with no code page 437 form";

}  // namespace

std::string TextLine::Shown() const {
  std::string out(cells.size(), '\0');
  for (std::size_t i = 0; i < cells.size(); ++i) out[i] = static_cast<char>(cells[i].shown);
  return out;
}

SourceLocation TextLine::At(std::size_t index) const {
  SourceLocation at = where;
  if (cells.empty()) return at;
  const Cell& cell = cells[index < cells.size() ? index : cells.size() - 1];
  if (cell.line > 0) at.line = cell.line;
  at.column = index < cells.size() ? cell.column : cell.column + 1;
  return at;
}

TextLine ConvertLine(std::string_view utf8, const SourceLocation& where, Conversion& conversion) {
  TextLine line;
  line.where = where;
  line.where.column = where.column > 0 ? where.column : 1;
  // Printable ASCII and tabs, most lines of most texts (attributions are
  // indented with tabs), map byte for byte with no decoding or composing.
  // Counted without an early exit so that the loop runs many bytes a step.
  std::size_t tabs = 0;
  std::size_t others = 0;
  for (char b : utf8) {
    tabs += b == '\t';
    others += (b < 0x20 || b >= 0x7F) && b != '\t';
  }
  if (others == 0) {
    const int number = line.where.line;
    // Sized for the widest expansion at once, then cut to what was written.
    line.cells.resize(utf8.size() + tabs * (TabWidth - 1));
    Cell* cell = line.cells.data();
    std::size_t used = 0;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
      const int column = line.where.column + static_cast<int>(i);
      if (utf8[i] != '\t') {
        cell[used++] = {static_cast<std::uint8_t>(utf8[i]), column, number};
        continue;
      }
      do {
        cell[used++] = {' ', column, number};
      } while (used % TabWidth != 0);
    }
    line.cells.resize(used);
    return line;
  }
  // One buffer for every line: most lines need no more than the last.
  static thread_local std::vector<SourceChar> chars;
  Decode(utf8, line.where, conversion, chars);
  ComposeNfc(chars);
  line.cells.reserve(chars.size());
  // Backspaces move `cursor` back over cells, as on a printing terminal: the
  // next characters strike over them (underline and bold in old texts).
  std::size_t cursor = 0;
  const int number = line.where.line;
  const auto put = [&line, &cursor, number](std::uint8_t shown, int column) {
    if (cursor == line.cells.size()) {
      line.cells.push_back({shown, column, number});
    } else if (shown != '_') {  // an underline adds nothing to a letter
      line.cells[cursor] = {shown, column, number};
    }
    ++cursor;
  };
  const auto putAll = [&put](std::string_view bytes, int column) {
    for (char b : bytes) put(static_cast<std::uint8_t>(b), column);
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i].c;
    const int column = chars[i].column;
    if (c == U'\b' && cursor > 0) {
      --cursor;
    } else if (c == U'\t') {
      cursor = line.cells.size();
      do {
        put(' ', column);
      } while (line.cells.size() % TabWidth != 0);
    } else if (c == U'\uFEFF' && i == 0) {
      // a byte order mark opening the text
    } else if (c >= 0x20 && c < 0x7F) {
      put(static_cast<std::uint8_t>(c), column);
    } else if (const auto plain = Plain(c)) {
      putAll(*plain, column);
    } else if (conversion.translit) {
      // The whole run goes at once: a script's spelling depends on the letters around.
      std::size_t end = i + 1;
      while (end < chars.size() && chars[end].c != U'\t' && chars[end].c != U'\b' &&
             !Plain(chars[end].c))
        ++end;
      std::u32string run;
      for (std::size_t k = i; k < end; ++k) run.push_back(chars[k].c);
      putAll(TransliteratedBytes(run), column);
      conversion.transliterated += run.size();
      i = end - 1;
    } else {
      SourceLocation at = line.where;
      at.column = column;
      conversion.problems.emplace_back(at, NoFormMessage(c), NoGlyph);
      put('?', column);
    }
  }
  return line;
}

TextLine ConvertLine(std::string_view utf8, const SourceLocation& where) {
  Conversion conversion;
  TextLine line = ConvertLine(utf8, where, conversion);
  if (!conversion.problems.empty()) throw conversion.problems.front();
  return line;
}

void TrimTrailingSpaces(TextLine& line) {
  while (!line.cells.empty() && line.cells.back().shown == ' ') line.cells.pop_back();
}

std::string ConvertTitle(std::string_view utf8, const SourceLocation& where, bool isFooter,
                         bool translit) {
  Conversion conversion;
  conversion.translit = translit;
  const TextLine line = ConvertLine(utf8, where, conversion);
  if (!conversion.problems.empty()) throw conversion.problems.front();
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
