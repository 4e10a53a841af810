// SPDX-License-Identifier: MIT
// Sources in other character sets read as UTF-8, dumps written in them, and
// the Ctrl-Z that ends a DOS text.

#include "text_encoding.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "build_input.h"
#include "build_test_support.h"
#include "text/diagnostic.h"

namespace qotmake {
namespace {

// The bytes of a string given `step` at a time, so that a character or a
// run of Ctrl-Z falls across reads.
class Trickle : public ByteSource {
 public:
  Trickle(std::string_view text, std::size_t step) : text_(text), step_(step) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, step_, text_.size()});
    text_.copy(buffer, n);
    text_.remove_prefix(n);
    return n;
  }

 private:
  std::string_view text_;
  std::size_t step_;
};

std::string ReadAll(ByteSource& source) {
  std::string out;
  char buffer[7];  // small, so that a block is given in pieces
  while (const std::size_t n = source.Read(buffer, sizeof buffer)) out.append(buffer, n);
  return out;
}

std::string Decoded(const std::string& encoding, std::string_view bytes, std::size_t step) {
  Trickle trickle(bytes, step);
  const auto decoding = TextEncoding(encoding).Decoding(trickle);
  return decoding ? ReadAll(*decoding) : ReadAll(trickle);
}

TEST(TextEncoding, DecodesToUtf8WhateverTheReadsSplit) {
  struct Case {
    const char* encoding;
    std::string bytes;
    std::string utf8;
  };
  const Case cases[] = {
      // The PC's glyphs for control codes, box drawing and accents; tab,
      // line ends and Ctrl-Z stay what they are in a DOS text.
      {"CP437", "\x01\x08\x1b\xcd\xbb\x82\x7f\t\r\n\x1a", "☺◘←═╗é⌂\t\r\n\x1a"},
      {"ibm437", "\xc4\xbf\x9c", "─┐£"},
      {"cp850", "\x82\xd0\xb8", "éð©"},
      {"windows-1252", "\x80\x93x\x94", "€“x”"},
      {"ISO-8859-1", "caf\xe9", "café"},
      // A character in two units, and one in a surrogate pair.
      {"UTF-16LE", std::string("h\0\xe9\0\x3d\xd8\x00\xde", 8), "hé😀"},
      {"Shift_JIS", "\x93\xfa\x96\x7b", "日本"},
      // What the character set has no character for becomes FFh, which
      // the UTF-8 reader reports where it stands; the text goes on after it.
      {"UTF-16LE", std::string("a\0\x00\xdcz\0", 6), "a\xff" "z"},
      {"UTF-16LE", std::string("a\0b", 3), "a\xff"},  // cut off at the end
      // UTF-8 by any name is read as it is, invalid bytes and all.
      {"utf8", "caf\xc3\xa9 \xff", "café \xff"},
  };
  for (const Case& c : cases) {
    for (const std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{4096}})
      EXPECT_EQ(Decoded(c.encoding, c.bytes, step), c.utf8) << c.encoding << " by " << step;
  }
}

TEST(TextEncoding, UnknownNamesAreRefusedByName) {
  try {
    TextEncoding("CP-none");
    FAIL() << "no error";
  } catch (const Diagnostic& error) {
    EXPECT_EQ(error.Where().file, "--encoding");
    EXPECT_TRUE(Contains(error.what(), "'CP-none' is not a character set"));
  }
  EXPECT_THROW(TextEncoding(""), Diagnostic);
  EXPECT_EQ(TextEncoding("utf8").Name(), "UTF-8");
  EXPECT_TRUE(TextEncoding("UTF8").IsUtf8());
}

// Every byte of code page 437 that is a character in a DOS text comes back
// as it was: the PC's table both ways, not ICU's, which has controls at
// 01h..1Fh.
TEST(TextEncoding, CodePage437GoesThereAndBackByteForByte) {
  std::string bytes;
  for (int b = 1; b < 256; ++b)
    if (!IsCp437TextControl(static_cast<unsigned char>(b))) bytes += static_cast<char>(b);
  const TextEncoding cp437("CP437");
  EXPECT_EQ(cp437.Encode(Decoded("CP437", bytes, 4096), "f"), bytes);
  EXPECT_EQ(cp437.Encode("a\tb\r\n", "f"), "a\tb\r\n");
}

TEST(TextEncoding, EncodeNamesWhatTheCharacterSetCannotHold) {
  struct Case {
    const char* encoding;
    std::string utf8;
    std::string bytes;  // empty: refused with `message`
    std::string message;
  };
  const Case cases[] = {
      {"CP437", "Café ═╗☺\n", "Caf\x82 \xcd\xbb\x01\n", ""},
      {"CP437", "ok\nsun ☼ € x\n", "", "f: error: line 2 of the text: '€' has no code page 437 form"},
      // Glyphs whose byte a DOS text reads as its structure.
      {"CP437", "a ◙ b\n", "", "'◙' would be 0Ah in code page 437, which a DOS text reads"},
      {"CP437", "→\n", "", "'→' would be 1Ah in code page 437"},
      {"windows-1252", "Café “€”\n", "Caf\xe9 \x93\x80\x94\n", ""},
      {"windows-1252", "a\nb\nc ═\n", "", "f: error: line 3 of the text: '═' has no form in windows-1252"},
      {"ISO-8859-1", "x 😀\n", "", "'😀' has no form in ISO-8859-1"},
      {"UTF-16LE", "hé", std::string("h\0\xe9\0", 4), ""},
  };
  for (const Case& c : cases) {
    const TextEncoding encoding(c.encoding);
    if (!c.bytes.empty()) {
      EXPECT_EQ(encoding.Encode(c.utf8, "f"), c.bytes) << c.encoding << ' ' << c.utf8;
      continue;
    }
    try {
      encoding.Encode(c.utf8, "f");
      ADD_FAILURE() << c.encoding << ' ' << c.utf8 << ": no error";
    } catch (const Diagnostic& error) {
      EXPECT_TRUE(Contains(error.Format(), c.message)) << error.Format();
    }
  }
}

TEST(WithDosLineEnds, EndsEveryLineWithCrLf) {
  EXPECT_EQ(WithDosLineEnds("a\n\nb\n"), "a\r\n\r\nb\r\n");
  EXPECT_EQ(WithDosLineEnds("no end"), "no end");
}

TEST(EndMarkTrimmed, OnlyTheCtrlZThatEndsTheTextIsLeftOut) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"a\r\n\x1a", "a\r\n"},
      {"a\x1a\x1a\x1a", "a"},  // padded to a record's end
      {"\x1a", ""},
      {"a\x1a\x1a" "b\x1a", "a\x1a\x1a" "b"},  // inside the text it is a character
      {"\x1a\nb", "\x1a\nb"},
      {"plain\n", "plain\n"},
  };
  for (const Case& c : cases) {
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{4096}}) {
      Trickle bytes(c.bytes, step);
      EndMarkTrimmed trimmed(bytes);
      EXPECT_EQ(ReadAll(trimmed), c.text) << testing::PrintToString(c.bytes) << " by " << step;
    }
  }
}

}  // namespace
}  // namespace qotmake
