// SPDX-License-Identifier: MIT
// The locale's character set is asked of the C library (setlocale,
// nl_langinfo) and its conversion (iconv) once per character of the code
// page, when the table is made; drawing then only looks bytes up.
#include "platform/host/terminal_characters.h"

#include <iconv.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>

#include "codepage/cp437.h"

namespace host {
namespace {

// The code page's single and double lines, B3h..DAh, as the VT100
// line-drawing letter of the same shape; the line-drawing set has single
// lines only, so a double line is drawn single.
constexpr std::uint8_t FirstLine = 0xB3;
constexpr std::string_view LineLetters =
    "xuuukkuxkjjjk"      // B3h..BFh
    "mvwtqnttmlvwtqnv"   // C0h..CFh
    "vwwmmllnnjl";       // D0h..DAh

char LineLetter(std::uint8_t character) {
  if (character < FirstLine || character >= FirstLine + LineLetters.size()) return '\0';
  return LineLetters[character - FirstLine];
}

// The same line in ASCII.
char AsciiLine(char letter) {
  if (letter == 'q') return '-';
  if (letter == 'x') return '|';
  return '+';
}

// The character that draws `letter` in the line-drawing set `acsc`, or
// none when it lacks it.
char AlternateOf(const std::string& acsc, char letter) {
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2)
    if (acsc[i] == letter) return acsc[i + 1];
  return '\0';
}

Glyph OneByte(char byte, bool alternate = false) {
  Glyph glyph;
  glyph.bytes[0] = byte;
  glyph.length = 1;
  glyph.alternate = alternate;
  return glyph;
}

Glyph Utf8Glyph(std::uint8_t character) {
  std::string utf8;
  codepage::AppendUtf8(utf8, codepage::Cp437ToUnicode(character));
  Glyph glyph;
  for (const char byte : utf8) glyph.bytes[glyph.length++] = byte;
  return glyph;
}

// A converted character must not drive the terminal: no C0 control, no
// DEL, and no lone byte that an 8-bit terminal takes for a C1 control.
bool Inert(std::string_view bytes) {
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return false;
  }
  const auto first = static_cast<unsigned char>(bytes.front());
  return !(bytes.size() == 1 && first >= 0x80 && first < 0xA0);
}

// `character` in the character set `converter` converts to, or the
// replacement where it has none. A cell is one column: the sets that spell a
// character in several bytes (EUC, GB18030, Big5) are the East Asian ones,
// whose terminals show such a character two columns wide, so it is replaced
// too, lest the frame's right edge stand out of line.
Glyph Converted(iconv_t converter, std::uint8_t character) {
  const Glyph utf8 = Utf8Glyph(character);
  char input[sizeof utf8.bytes];
  std::copy(utf8.bytes.begin(), utf8.bytes.end(), input);
  char* in = input;
  std::size_t inLeft = utf8.length;
  Glyph glyph;
  char* out = glyph.bytes.data();
  std::size_t outLeft = glyph.bytes.size();
  const bool done = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
                    inLeft == 0 &&
                    iconv(converter, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  glyph.length = static_cast<std::uint8_t>(glyph.bytes.size() - outLeft);
  if (!done || glyph.length != 1 || !Inert(glyph.View())) return OneByte(ReplacementCharacter);
  return glyph;
}

// The C locale's character set, which needs no conversion to be loaded.
constexpr std::string_view Ascii = "ANSI_X3.4-1968";

// Printable ASCII: the C locale's set, and where the C library knows no
// conversion to the locale's set.
Glyph AsciiGlyph(std::uint8_t character) {
  const char32_t c = codepage::Cp437ToUnicode(character);
  return c >= 0x20 && c < 0x7F ? OneByte(static_cast<char>(c)) : OneByte(ReplacementCharacter);
}

}  // namespace

bool IsUtf8Codeset(std::string_view codeset) {
  if (codeset.empty()) return true;
  std::string folded;
  for (const char c : codeset)
    if (c != '-' && c != '_') folded += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return folded == "utf8";
}

TerminalCharacters::TerminalCharacters(std::string_view codeset, const TerminalStrings& strings) {
  if (IsUtf8Codeset(codeset)) {
    for (int c = 0; c < 256; ++c) glyphs_[c] = Utf8Glyph(static_cast<std::uint8_t>(c));
    return;
  }
  const bool lineSet = !strings.acsc.empty() && !strings.smacs.empty() && !strings.rmacs.empty();
  const iconv_t converter = codeset == Ascii ? reinterpret_cast<iconv_t>(-1)
                                              : iconv_open(std::string(codeset).c_str(), "UTF-8");
  const bool converts = converter != reinterpret_cast<iconv_t>(-1);
  for (int c = 0; c < 256; ++c) {
    const auto character = static_cast<std::uint8_t>(c);
    Glyph& glyph = glyphs_[c];
    if (const char letter = LineLetter(character)) {
      const char alternate = lineSet ? AlternateOf(strings.acsc, letter) : '\0';
      glyph = alternate != '\0' ? OneByte(alternate, true) : OneByte(AsciiLine(letter));
    } else {
      glyph = converts ? Converted(converter, character) : AsciiGlyph(character);
    }
  }
  if (converts) iconv_close(converter);
}

std::string LocaleCodeset() {
  // The C and POSIX locales are ASCII by definition: nothing need be loaded
  // to know it.
  const char* name = nullptr;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(variable);
    if (name != nullptr && *name != '\0') break;
  }
  if (name == nullptr || *name == '\0' || std::string_view(name) == "C" || std::string_view(name) == "POSIX")
    return std::string(Ascii);
  // A name that spells its set as UTF-8 (en_GB.UTF-8, C.utf8, de_DE.UTF-8@euro)
  // is taken at its word: loading the locale only to hear the same costs
  // every start a third of its memory, and a terminal set up for UTF-8 still
  // wants it where that locale is not installed.
  const std::string_view spelled(name);
  if (const std::size_t dot = spelled.find('.'); dot != std::string_view::npos) {
    const std::string_view set = spelled.substr(dot + 1, spelled.find('@', dot) - dot - 1);
    if (!set.empty() && IsUtf8Codeset(set)) return "UTF-8";
  }
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  // A locale that is not installed leaves the C locale, whose set is ASCII.
  std::setlocale(LC_CTYPE, "");
  std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, saved.c_str());
  return codeset;
}

const std::string& HostCodeset() {
  static const std::string codeset = LocaleCodeset();
  return codeset;
}

}  // namespace host
