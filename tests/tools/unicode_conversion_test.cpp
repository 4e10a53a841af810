// SPDX-License-Identifier: MIT
// Composition and transliteration on the way to code page 437.

#include <gtest/gtest.h>

#include "codepage/cp437.h"
#include "source_conversion.h"
#include "unicode_text.h"

namespace qotmake {
namespace {

struct Case {
  const char* input;  // UTF-8
  bool translit;
  const char* shown;  // the code page 437 result, as its glyphs in UTF-8
  std::size_t replaced;
};

class ConversionTest : public testing::TestWithParam<Case> {};

// The display line `utf8` becomes as line 1 of a source "s".
std::string Converted(const char* utf8, Conversion& conversion, DisplayText& text,
                      RawQuote& quote) {
  quote.AddLine(utf8, 1);
  ConvertQuote(quote, "s", conversion, text);
  return std::string(text.Shown(0));
}

TEST_P(ConversionTest, GivesTheGlyphs) {
  const Case& c = GetParam();
  Conversion conversion;
  conversion.translit = c.translit;
  DisplayText text;
  RawQuote quote;
  const std::string shown = Converted(c.input, conversion, text, quote);
  EXPECT_TRUE(conversion.problems.empty()) << conversion.problems.front().what();
  EXPECT_EQ(codepage::Cp437ToUtf8(shown), c.shown) << c.input;
  EXPECT_EQ(conversion.transliterated, c.replaced) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ConversionTest,
    testing::Values(
        // Decomposed letters compose (NFC) and then have their glyphs.
        Case{"cafe\xCC\x81", false, "caf\xC3\xA9", 0},  // e + combining acute
        Case{"A\xCC\x8A"
             "ngstr\xC3\xB6m",
             false, "\xC3\x85ngstr\xC3\xB6m", 0},
        Case{"man\xCC\x83"
             "ana",
             false,
             "ma\xC3\xB1"
             "ana",
             0},                                     // n + combining tilde
        Case{"\xE2\x84\xAB", false, "\xC3\x85", 0},  // angstrom sign: A with ring
        // Transliteration of scripts and signs; "?" where nothing spells it.
        Case{"\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", true, "Ellenika",
             8},
        Case{"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80", true,
             "Privet, mir", 9},
        Case{"5 \xE2\x82\xAC", true, "5 EUR", 1},
        Case{"\xC2\xA9 \xE2\x84\xA2", true, "(c) (TM)", 0},  // plain forms even without asking
        Case{"ok \xF0\x9F\x98\x80", true, "ok ?", 1},
        Case{"x\xCC\xA3y", true, "xy", 3},  // a mark with no composed form is dropped
        // A word with a letter the code page lacks is spelt whole, its
        // Greek letters that the code page has included; words the code
        // page holds are kept as they are, accents and all.
        Case{"\xCE\xB1\xCE\xBB\xCF\x89", true, "alo", 3},
        Case{"Γνῶθι σεαυτόν", true, "Gnothi seauton", 12},  // not Γnothi σεαyτon
        Case{"Δελφοί", true, "Delphoi", 6},                 // not Dεlφoi
        Case{"ὁ φοβᾶται, ß", true, "ho phobatai, ß", 8},
        Case{"Zażółć gęślą jaźń", true, "Zazolc gesla jazn", 15},
        Case{"Où est Spürest? Mañana, Müßiggang", true, "Où est Spürest? Mañana, Müßiggang", 0},
        Case{"Ação e São", true, "Acao e Sao", 7},
        // Cyrillic as BGN/PCGN spells it, the language told by its letters.
        Case{"Пушкин", true, "Pushkin", 6},           // not Puskin
        Case{"Я помню", true, "Ya pomnyu", 6},        // not A pomnu
        Case{"Цитаты", true, "Tsitaty", 6},           // not Citaty
        Case{"Съешь ещё", true, "Syesh yeshche", 8},  // no primes for the signs
        Case{"ЩИ и Ш", true, "SHCHI i Sh", 4},        // capitals, and a capital alone
        Case{"Київ", true, "Kyyiv", 4},               // Ukrainian by its ї
        Case{"Магілёў", true, "Mahilyow", 7},          // Belarusian by its ў, before Ukrainian's і
        Case{"Ѕвезда ј", true, "Dzvezda j", 7},        // Macedonian by its ѕ, before Serbian's ј
        Case{"Љубљана", true, "Ljubljana", 7},         // Serbian by its љ
        Case{"Ђорђе", true, "Dorde", 5}));

TEST(Conversion, WithoutTranslitEachCharacterIsNamedWithItsSuggestionWhenAsked) {
  Conversion conversion;
  conversion.suggestTranslit = true;
  RawQuote quote;
  quote.AddLine("a \xCE\xBB \xE2\x82\xAC \xF0\x9F\x98\x80", 3);
  DisplayText text;
  ConvertQuote(quote, "s", conversion, text);
  ASSERT_EQ(conversion.problems.size(), 3u);
  EXPECT_STREQ(conversion.problems[0].what(),
               "'\xCE\xBB' (U+03BB GREEK SMALL LETTER LAMDA) has no code page 437 form; "
               "--translit writes it as \"l\"");
  EXPECT_EQ(conversion.problems[1].Where().ToString(), "s:3:5");
  EXPECT_STREQ(conversion.problems[2].what(),
               "'\xF0\x9F\x98\x80' (U+1F600 GRINNING FACE) has no code page 437 form; "
               "--translit writes it as \"?\"");
  // Each stands in the line as "?" so the line keeps its width.
  EXPECT_EQ(text.Shown(0), "a ? ? ?");
  EXPECT_EQ(conversion.firstNoForm, U'\u03BB');
  // A source's problems leave the suggestion to the one hint after them.
  Conversion plain;
  ConvertQuote(quote, "s", plain, text);
  EXPECT_STREQ(plain.problems[0].what(),
               "'\xCE\xBB' (U+03BB GREEK SMALL LETTER LAMDA) has no code page 437 form");
}

TEST(Conversion, ComposedCharactersKeepTheirSourceColumns) {
  Conversion conversion;
  DisplayText text;
  RawQuote quote;
  Converted("e\xCC\x81\xCE\xBBx", conversion, text, quote);
  ASSERT_EQ(conversion.problems.size(), 1u);
  EXPECT_EQ(conversion.problems[0].Where().column, 3);  // after e and its accent
  EXPECT_EQ(text.At(0, 0, quote, "s").column, 1);       // the composed letter
  EXPECT_EQ(text.At(0, 2, quote, "s").column, 4);
}

// The shortcut that spares loading the transforms must spell every character
// it takes exactly as they do: checked over all of Unicode.
TEST(Transliteration, WithoutTheTransformsAgreesWithThem) {
  std::size_t taken = 0;
  for (char32_t c = 1; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    if (codepage::UnicodeToCp437(c)) continue;  // shown as it is, never transliterated
    const auto simple = TransliterateWithoutTransforms(c);
    if (!simple) continue;
    ++taken;
    const std::u32string one(1, c);
    ASSERT_EQ(*simple, TransliterateByTransforms(one)) << std::hex << "U+" << unsigned(c);
  }
  // Accented Latin letters, marks and controls: thousands, not a handful.
  EXPECT_GT(taken, 1000u);
}

}  // namespace
}  // namespace qotmake
