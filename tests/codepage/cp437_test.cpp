// SPDX-License-Identifier: MIT
// Code page 437 glyphs and UTF-8: the table that decides what reaches a
// terminal and what a quote source may hold.
#include "codepage/cp437.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace {

using codepage::Cp437ToUnicode;
using codepage::DecodeUtf8;
using codepage::UnicodeToCp437;

// Checks the code page 437 table in both directions and the UTF-8 decoder and encoder beside it.
// The table tests run byte values through Cp437ToUnicode and back through UnicodeToCp437, the
// UTF-8 tests feed DecodeUtf8 written-out sequences and AppendUtf8's output, and the last test
// turns a byte string into UTF-8 text. No state passes between tests.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

TEST(Cp437, NoByteShowsAsAControlCharacter) {
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
  // end.
  for (int b = 0; b < 256; ++b)
    EXPECT_FALSE(IsControl(Cp437ToUnicode(static_cast<std::uint8_t>(b)))) << "byte " << b;
}

TEST(Cp437, EveryByteButZeroHasAGlyphOfItsOwn) {
  // A set drops duplicates, so two bytes sharing a glyph would leave fewer than 255 entries.
  std::set<char32_t> seen;
  for (int b = 1; b < 256; ++b) seen.insert(Cp437ToUnicode(static_cast<std::uint8_t>(b)));
  EXPECT_EQ(seen.size(), 255u);
  EXPECT_EQ(Cp437ToUnicode(0x00), U' ');  // shown as a blank, like a space
}

// The whole table against Python's cp437 codec and the pictographs' Unicode
// names (cp437_glyphs.py writes the fixture).
TEST(Cp437, EveryByteShowsTheGlyphOfTheCodePage) {
  constexpr char32_t Expected[256] = {
#include "cp437_glyphs.inc"
  };
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(static_cast<std::uint32_t>(Cp437ToUnicode(static_cast<std::uint8_t>(b))),
              static_cast<std::uint32_t>(Expected[b]))
        << "byte " << std::hex << b;
}

TEST(Cp437, EveryGlyphMapsBackToItsByte) {
  // Byte 0 is left out: it shows as a blank like 0x20, and a blank can lead back to one byte only.
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(byte)), std::optional<std::uint8_t>(byte))
        << "byte " << b;
  }
}

// A control character does not stand for the byte of the same number: byte 0x1B shows as an arrow,
// but U+001B has no byte.
TEST(Cp437, ControlCharactersAndUnknownGlyphsHaveNoByte) {
  for (const char32_t c :
       {U'\0', U'\t', U'\n', U'\r', U'\x1B', U'\x7F', U'\x85', U'€', U'“', U'—', U'😀'})
    EXPECT_EQ(UnicodeToCp437(c), std::nullopt) << "U+" << std::hex << static_cast<std::uint32_t>(c);
}

// These mappings go one way: 0xE1 shows as ß, so β becomes 0xE1 and comes back as ß.
TEST(Cp437, LookAlikesMapToTheGlyphTheyResemble) {
  EXPECT_EQ(UnicodeToCp437(U'β'), 0xE1);
  EXPECT_EQ(UnicodeToCp437(U'μ'), 0xE6);
  EXPECT_EQ(UnicodeToCp437(U'\u2126'), 0xEA);  // ohm sign
  EXPECT_EQ(UnicodeToCp437(U'∅'), 0xED);  // empty set, drawn like phi
  EXPECT_EQ(UnicodeToCp437(U'∈'), 0xEE);  // element of, drawn like epsilon
}

TEST(Utf8, DecodesWellFormedAndRefusesMalformedSequences) {
  struct Case {
    const char* what;
    std::string_view bytes;
    std::optional<char32_t> decoded;
    std::size_t length;
  };
  // A malformed sequence has length 1 whatever its lead byte announces, so after E2 41 41 a caller
  // steps over E2 alone and still reads both letters.
  const Case cases[] = {
      {"ASCII", "A", U'A', 1},
      {"two bytes", "\xC3\xA9", U'é', 2},
      {"three bytes", "\xE2\x95\x94", U'╔', 3},
      {"four bytes", "\xF0\x9F\x98\x80", U'😀', 4},
      {"only the first character", "\xC3\xA9z", U'é', 2},
      {"lone continuation byte", "\x80", std::nullopt, 1},
      {"overlong two-byte NUL", "\xC0\x80", std::nullopt, 1},
      {"overlong three-byte slash", "\xE0\x80\xAF", std::nullopt, 1},
      {"surrogate half", "\xED\xA0\x80", std::nullopt, 1},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", std::nullopt, 1},
      {"cut short", "\xE2\x95", std::nullopt, 1},
      {"continuation missing", "\xE2\x41\x41", std::nullopt, 1},
      {"invalid lead byte", "\xFF", std::nullopt, 1},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a call that leaves the length unset fails.
    std::size_t length = 99;
    EXPECT_EQ(DecodeUtf8(c.bytes, length), c.decoded) << c.what;
    EXPECT_EQ(length, c.length) << c.what;
  }
}

TEST(Utf8, EncodingAndDecodingAgree) {
  // The values sit at the edges of the encoded lengths: U+07FF is the last of two bytes, U+0800
  // the first of three, U+10000 the first of four.
  for (const char32_t c : {U'\x01', U'~', U'\x80', U'ÿ', U'\u07FF', U'\u0800', U'─', U'\uFFFD',
                           U'\U00010000', U'\U0010FFFF'}) {
    std::string encoded;
    codepage::AppendUtf8(encoded, c);
    std::size_t length = 0;
    EXPECT_EQ(DecodeUtf8(encoded, length), std::optional<char32_t>(c));
    EXPECT_EQ(length, encoded.size());
  }
}

TEST(Cp437, TextBecomesOneGlyphPerByte) {
  // Byte 0x1B comes out as an arrow, so the "[2J" after it stays plain text instead of clearing a
  // terminal.
  EXPECT_EQ(codepage::Cp437ToUtf8(std::string_view("\xC9\xCD\xBB\x1B[2J", 7)), "╔═╗←[2J");
}

}  // namespace
