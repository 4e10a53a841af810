// SPDX-License-Identifier: MIT
#include "source_conversion.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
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

std::string Utf8Of(char32_t c) {
  std::string glyph;
  codepage::AppendUtf8(glyph, c);
  return glyph;
}

std::string Describe(char32_t c) {
  if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
    return "control character " + CodePointName(c);
  return "'" + Utf8Of(c) + "' (" + CodePointName(c) + ")";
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
std::string TransliteratedBytes(std::u32string_view run, Cyrillic language = Cyrillic::Russian) {
  std::string bytes;
  for (char32_t c : Transliterate(run, language)) bytes += Plain(c).value_or("?");
  return bytes;
}

// The end of the word that starts at `start` when some letter of it has no
// code page 437 form, so that the whole word must be spelt in Latin letters
// (a Greek word keeps none of the Greek letters the code page has); `start`
// when the word is shown as it is.
std::size_t WordToSpell(const std::vector<SourceChar>& chars, std::size_t start) {
  bool spell = false;
  std::size_t end = start;
  for (; end < chars.size() && IsWordCharacter(chars[end].c); ++end)
    spell = spell || !Plain(chars[end].c);
  return spell ? end : start;
}

bool IsControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

// What --translit writes for `c`, as UTF-8.
std::string TranslitOf(char32_t c) {
  return codepage::Cp437ToUtf8(TransliteratedBytes(std::u32string(1, c)));
}

std::string NoFormMessage(char32_t c, bool suggestTranslit) {
  std::string message = Describe(c) + " has no code page 437 form";
  if (IsControl(c) || !suggestTranslit) return message;
  return message + "; --translit writes it as \"" + TranslitOf(c) + "\"";
}

// The characters of line `index` of `quote` with their offsets into
// `chars`; invalid UTF-8 is a problem (the first of the line) and its bytes
// are left out.
void Decode(const RawQuote& quote, std::size_t index, const std::string& file,
            Conversion& conversion, std::vector<SourceChar>& chars) {
  const std::string_view utf8 = quote.Line(index);
  const auto base = static_cast<std::uint32_t>(quote.lines[index].start);
  chars.clear();
  chars.reserve(utf8.size());
  bool reported = false;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const auto from = base + static_cast<std::uint32_t>(pos);
    const auto byte = static_cast<unsigned char>(utf8[pos]);
    if (byte < 0x80) {
      chars.push_back({byte, from});
      ++pos;
      continue;
    }
    std::size_t length = 1;
    const auto decoded = codepage::DecodeUtf8(utf8.substr(pos), length);
    pos += length;
    if (decoded) {
      chars.push_back({*decoded, from});
    } else if (!reported) {
      reported = true;
      conversion.problems.emplace_back(quote.Locate(file, from),
                                       "invalid " + conversion.encoding + " byte sequence",
                                       UndecodableKind(conversion.encoding));
    }
  }
}

// Printable ASCII and tabs, most lines of most texts (attributions are
// indented with tabs), map byte for byte with no decoding or composing.
// Tested without an early exit so that the loop runs many bytes a step.
bool PlainAscii(std::string_view utf8) {
  unsigned char other = 0;
  for (char b : utf8) {
    const auto u = static_cast<unsigned char>(b);
    other |= static_cast<unsigned char>((u < 0x20 && u != '\t') | (u >= 0x7F));
  }
  return other == 0;
}

// Cells for `count` bytes of `bytes`, each from its own offset starting at `from`.
void CopyCells(const char* bytes, std::size_t count, std::uint32_t from, std::uint8_t* shown,
               std::uint32_t* origin) {
  if (count == 0) return;  // `shown` may be null then
  std::memcpy(shown, bytes, count);
  for (std::size_t i = 0; i < count; ++i) origin[i] = from + static_cast<std::uint32_t>(i);
}

void ConvertPlainAscii(std::string_view utf8, std::uint32_t base, DisplayText& out) {
  const auto tabs = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\t'));
  // Sized for the widest expansion at once, then cut to what was written.
  const std::size_t room = utf8.size() + tabs * (TabWidth - 1);
  std::uint32_t* from = nullptr;
  std::uint8_t* shown = out.Grow(room, from);
  std::size_t used = 0;
  std::size_t pos = 0;
  for (;;) {
    const std::size_t tab = std::min(utf8.find('\t', pos), utf8.size());
    CopyCells(utf8.data() + pos, tab - pos, base + static_cast<std::uint32_t>(pos), shown + used,
              from + used);
    used += tab - pos;
    if (tab == utf8.size()) break;
    do {
      shown[used] = ' ';
      from[used++] = base + static_cast<std::uint32_t>(tab);
    } while (used % TabWidth != 0);
    pos = tab + 1;
  }
  out.Shrink(room - used);
}

}  // namespace

std::string UndecodableKind(const std::string& encoding) { return "invalid " + encoding; }

std::optional<std::string> ConversionHint(const ConversionFindings& findings, bool dosLineEnds,
                                          const std::string& encoding) {
  if (findings.undecodable) {
    return "this is probably not " + encoding +
           " text: name its character set with --encoding=NAME (--encoding=CP437 for a text "
           "written on DOS)";
  }
  if (!findings.noForm) return std::nullopt;
  std::string translit =
      "--translit spells what code page 437 lacks in Latin letters and ASCII";
  if (findings.example != 0)
    translit += ": '" + Utf8Of(findings.example) + "' as \"" + TranslitOf(findings.example) + "\"";
  if (dosLineEnds && encoding == "UTF-8") {
    return "this text has DOS line ends: if it was written on DOS, build it with "
           "--encoding=CP437; if not, " + translit;
  }
  return translit;
}

void ConvertLine(const RawQuote& quote, std::size_t index, const std::string& file,
                 Conversion& conversion, DisplayText& out) {
  out.OpenLine(index);
  const std::string_view utf8 = quote.Line(index);
  if (PlainAscii(utf8)) {
    ConvertPlainAscii(utf8, static_cast<std::uint32_t>(quote.lines[index].start), out);
    return;
  }
  // One buffer for every line: most lines need no more than the last.
  static thread_local std::vector<SourceChar> chars;
  Decode(quote, index, file, conversion, chars);
  ComposeNfc(chars);
  const std::size_t line = out.LineCount() - 1;
  // Backspaces move `cursor` back over cells, as on a printing terminal: the
  // next characters strike over them (underline and bold in old texts).
  std::size_t cursor = 0;
  const auto put = [&out, &cursor, line](std::uint8_t shown, std::uint32_t from) {
    if (cursor == out.Width(line)) {
      out.Put(shown, from);
    } else if (shown != '_') {  // an underline adds nothing to a letter
      out.Set(cursor, shown, from);
    }
    ++cursor;
  };
  const auto putAll = [&put](std::string_view bytes, std::uint32_t from) {
    for (char b : bytes) put(static_cast<std::uint8_t>(b), from);
  };
  // Which Cyrillic romanisation this line follows, once a word needs one.
  std::optional<Cyrillic> language;
  const auto spell = [&](std::size_t start, std::size_t end) {
    std::u32string run;
    for (std::size_t k = start; k < end; ++k) run.push_back(chars[k].c);
    if (!language) {
      std::u32string all;
      for (const SourceChar& s : chars) all.push_back(s.c);
      language = CyrillicLanguage(all);
    }
    putAll(TransliteratedBytes(run, *language), chars[start].from);
    conversion.transliterated += run.size();
  };
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const char32_t c = chars[i].c;
    const std::uint32_t from = chars[i].from;
    if (conversion.translit && IsWordCharacter(c) && (i == 0 || !IsWordCharacter(chars[i - 1].c))) {
      if (const std::size_t end = WordToSpell(chars, i); end > i) {
        spell(i, end);
        i = end - 1;
        continue;
      }
    }
    if (c == U'\b' && cursor > 0) {
      --cursor;
    } else if (c == U'\t') {
      cursor = out.Width(line);
      do {
        put(' ', from);
      } while (out.Width(line) % TabWidth != 0);
    } else if (c == U'\uFEFF' && i == 0) {
      // a byte order mark opening the text
    } else if (c >= 0x20 && c < 0x7F) {
      put(static_cast<std::uint8_t>(c), from);
    } else if (const auto plain = Plain(c)) {
      putAll(*plain, from);
    } else if (conversion.translit) {
      // Signs go as a run, words above as a whole: a spelling depends on what is around.
      std::size_t end = i + 1;
      while (end < chars.size() && chars[end].c != U'\t' && chars[end].c != U'\b' &&
             !IsWordCharacter(chars[end].c) && !Plain(chars[end].c))
        ++end;
      spell(i, end);
      i = end - 1;
    } else {
      const bool control = IsControl(c);
      if (!control && conversion.firstNoForm == 0) conversion.firstNoForm = c;
      conversion.problems.emplace_back(quote.Locate(file, from),
                                       NoFormMessage(c, conversion.suggestTranslit),
                                       control ? ControlCharacter : NoGlyph);
      put('?', from);
    }
  }
}

void ConvertQuote(const RawQuote& quote, const std::string& file, Conversion& conversion,
                  DisplayText& out) {
  out.Clear();
  for (std::size_t l = 0; l < quote.lines.size(); ++l) {
    ConvertLine(quote, l, file, conversion, out);
    out.DropTrailingSpaces();
  }
}

std::string ConvertTitle(std::string_view utf8, const SourceLocation& where, bool isFooter,
                         bool translit, bool suggestTranslit) {
  RawQuote value;
  value.AddLine(utf8, where.line, where.column > 0 ? where.column : 1);
  Conversion conversion;
  conversion.translit = translit;
  conversion.suggestTranslit = suggestTranslit;
  DisplayText line;
  ConvertLine(value, 0, where.file, conversion, line);
  if (!conversion.problems.empty()) throw conversion.problems.front();
  const char* what = isFooter ? "footer" : "title";
  const std::string_view shown = line.Shown(0);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(shown[i]);
    const bool endsLine = b == qot::CarriageReturn || b == qot::EndOfText;
    if (endsLine || (!isFooter && b == qot::FieldSeparator)) {
      std::string glyph;
      codepage::AppendUtf8(glyph, codepage::Cp437ToUnicode(b));
      throw Diagnostic(line.At(0, i, value, where.file),
                       std::string("'") + glyph + "' cannot be stored in the " + what +
                           (endsLine ? ": its byte ends the header line"
                                     : ": its byte separates the header fields"));
    }
  }
  if (shown.size() > qot::MaxTitleLength) {
    throw Diagnostic(line.At(0, qot::MaxTitleLength, value, where.file),
                     std::string("the ") + what + " is " + std::to_string(shown.size()) +
                         " characters long; at most " + std::to_string(qot::MaxTitleLength) +
                         " fit");
  }
  return std::string(shown);
}

}  // namespace qotmake
