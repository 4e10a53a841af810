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

/// A transliteration of `run` into Latin letters and plain ASCII (Greek and
/// Cyrillic spelt out, symbols as their usual ASCII forms); characters with
/// a code page 437 form are kept. Characters with neither are left as they
/// are; the caller decides what they become.
std::u32string Transliterate(std::u32string_view run);

/// What Transliterate makes of `run` through the library's script and Latin
/// transforms alone, every character of it.
std::u32string TransliterateByTransforms(std::u32string_view run);

/// What the transforms make of `c` when that is known without loading them:
/// a control character stays, a nonspacing mark of no script of its own is
/// dropped, a letter whose
/// canonical decomposition is an ASCII letter and nonspacing marks becomes
/// that letter. nullopt for every other character.
std::optional<std::u32string> TransliterateWithoutTransforms(char32_t c);

/// The Unicode name of `c` ("EURO SIGN"); empty when it has none.
std::string CharacterName(char32_t c);

}  // namespace qotmake
