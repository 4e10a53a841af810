// SPDX-License-Identifier: MIT
#include "codepage/cp437.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace codepage {
namespace {

// Sixteen glyphs a row, as the code page is laid out.
// clang-format off
constexpr std::array<char32_t, 256> Glyphs = {
    // 00h..1Fh: the pictographs the PC shows for control codes.
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
    // 20h..7Fh: ASCII, with the house at 7Fh.
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
    // 80h..FFh
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

struct Reverse {
  char32_t glyph;
  std::uint8_t byte;
};

// Look-alikes that fonts and editors use for the same glyphs.
constexpr std::array<Reverse, 5> LookAlikes = {{
    {U'β', 0xE1},       // Greek beta for the sharp s
    {U'\u2126', 0xEA},  // ohm sign, drawn like capital omega
    {U'∅', 0xED},
    {U'∈', 0xEE},
    {U'μ', 0xE6},  // Greek mu for the micro sign
}};

// Glyph to byte beyond ASCII (which answers for itself), sorted by glyph and
// built when the program is compiled: a look-up costs no start-up work.
struct ReverseTable {
  std::array<Reverse, 0x80 + 0x20 + LookAlikes.size()> entries{};
  std::size_t size = 0;

  constexpr void Add(char32_t glyph, std::uint8_t byte) {
    if (glyph < 0x7F) return;
    for (std::size_t i = 0; i < size; ++i)
      if (entries[i].glyph == glyph) return;
    entries[size++] = {glyph, byte};
  }
};

// The upper half, then the pictographs the PC shows for 01h..1Fh and 7Fh:
// where two bytes show one glyph, the first one entered keeps it. Nothing
// maps to 00h, and UnicodeToCp437 refuses the control characters themselves,
// so text never becomes a control code by its own value.
constexpr ReverseTable Reversed = [] {
  ReverseTable t;
  for (int b = 0x80; b <= 0xFF; ++b) t.Add(Glyphs[b], static_cast<std::uint8_t>(b));
  for (int b = 0x01; b < 0x20; ++b) t.Add(Glyphs[b], static_cast<std::uint8_t>(b));
  t.Add(Glyphs[0x7F], 0x7F);
  for (const Reverse& r : LookAlikes) t.Add(r.glyph, r.byte);
  std::sort(t.entries.begin(), t.entries.begin() + static_cast<std::ptrdiff_t>(t.size),
            [](const Reverse& a, const Reverse& b) { return a.glyph < b.glyph; });
  return t;
}();

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t b) { return Glyphs[b]; }

std::optional<std::uint8_t> UnicodeToCp437(char32_t c) {
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  if (c < 0x7F) return static_cast<std::uint8_t>(c);
  const auto end = Reversed.entries.begin() + static_cast<std::ptrdiff_t>(Reversed.size);
  const auto it = std::lower_bound(Reversed.entries.begin(), end, c,
                                   [](const Reverse& r, char32_t glyph) { return r.glyph < glyph; });
  if (it == end || it->glyph != c) return std::nullopt;
  return it->byte;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char b : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(b)));
  return out;
}

std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& length) {
  length = 1;
  if (text.empty()) return std::nullopt;
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return lead;
  std::size_t need;
  char32_t value;
  char32_t minimum;
  if ((lead & 0xE0) == 0xC0) {
    need = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    need = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    need = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() < need) return std::nullopt;
  for (std::size_t i = 1; i < need; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (byte(i) & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return std::nullopt;
  length = need;
  return value;
}

}  // namespace codepage
