// SPDX-License-Identifier: MIT
#pragma once
// What the Unicode library gives the quote file tool: composed (NFC) text,
// transliteration of characters into Latin letters and plain ASCII, and
// character names for messages.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qotmake {

/// A character of a source line and the offset of its first byte in the
/// quote's source text.
struct SourceChar {
  char32_t c = 0;
  std::uint32_t from = 0;
};

/// Brings `text` into Normalization Form C: a letter and its combining marks
/// become the one composed character where Unicode has it. Each character
/// keeps the place of the first character it was made from.
void ComposeNfc(std::vector<SourceChar>& text);

/// The language whose BGN/PCGN romanisation Cyrillic letters follow.
enum class Cyrillic { Russian, Ukrainian, Belarusian, Serbian, Macedonian };

/// The language the Cyrillic letters of `text` point at: the first letter
/// only that language's alphabet has (ґ є і ї for Ukrainian, ў Belarusian,
/// ђ ћ ј љ њ џ Serbian, ѓ ќ ѕ Macedonian) decides; Russian when none is there.
Cyrillic CyrillicLanguage(std::u32string_view text);

/// Whether `c` belongs to a word: a letter or a mark.
bool IsWordCharacter(char32_t c);

/// A transliteration of `run` (a word, or a run of signs) into Latin letters
/// and plain ASCII: Cyrillic by the BGN/PCGN romanisation of `language`
/// without its separating dots and primes, Greek and other scripts by the
/// library's transforms, symbols as their usual ASCII forms. A single
/// capital letter comes out capitalised, not in capitals ("Я" is "Ya").
/// Characters that remain without an ASCII form are left as they are; the
/// caller decides what they become.
std::u32string Transliterate(std::u32string_view run, Cyrillic language = Cyrillic::Russian);

/// What Transliterate makes of `run` through the library's script and Latin
/// transforms alone, every character of it.
std::u32string TransliterateByTransforms(std::u32string_view run,
                                         Cyrillic language = Cyrillic::Russian);

/// What the transforms make of `c` when that is known without loading them:
/// printable ASCII and a control character stay, a nonspacing mark of no
/// script of its own is dropped, a letter whose canonical decomposition is
/// an ASCII letter and nonspacing marks becomes that letter. nullopt for
/// every other character.
std::optional<std::u32string> TransliterateWithoutTransforms(char32_t c);

/// The Unicode name of `c` ("EURO SIGN"); empty when it has none.
std::string CharacterName(char32_t c);

}  // namespace qotmake
